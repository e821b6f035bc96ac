/*
 * Checks how a gradient recolours and cuts the mesh of a 100 x 100 image. Graphic owns the
 * runtime, the image and the gradient; a test changes the gradient and reads the image's vertices,
 * which are brought up to date on that read. The vertices form a plain triangle list, three to a
 * triangle, so one corner can occur several times and ColorAt insists that its copies agree.
 * Expected colours follow from a point's place on the gradient times 255, rounded to a byte.
 */
#include "base_module/tools/ui/UIGradient.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace base_module;
using engine::ColorGradient;
using engine::UIVertex;

namespace {

// A 100 x 100 image centred on its pivot (x and y from -50 to 50) with a gradient on it.
struct Graphic {
    explicit Graphic(glm::vec4 color = glm::vec4(1.0f)) {
        engine::SceneObject& obj = rt.scene().CreateObject("Image");
        obj.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
        image = &obj.AddComponent<engine::Image>();
        image->SetColor(color);
        gradient = &obj.AddComponent<UIGradient>();
    }
    const std::vector<UIVertex>& Stream() { return image->Vertices(); }
    /// The colours of every stream vertex at `p` (all the same, or the test fails).
    glm::u8vec4 ColorAt(glm::vec2 p) {
        bool found = false;
        glm::u8vec4 color(0);
        for (const UIVertex& v : Stream()) {
            if (glm::distance(glm::vec2(v.position), p) > 1e-3f) continue;
            if (found) {
                EXPECT_EQ(v.color, color) << "vertices at (" << p.x << ", " << p.y << ") differ";
            }
            color = v.color;
            found = true;
        }
        EXPECT_TRUE(found) << "no vertex at (" << p.x << ", " << p.y << ")";
        return color;
    }
    // Sums half the absolute cross product of each triangle's edges, so winding does not matter. A
    // hole would lower the sum and an overlap would raise it.
    float Area() {
        float area = 0.0f;
        const auto& s = Stream();
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const glm::vec2 a(s[i].position), b(s[i + 1].position), c(s[i + 2].position);
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        }
        return area;
    }

    engine::testing::TestRuntime rt;
    engine::Image* image = nullptr;
    UIGradient* gradient = nullptr;
};

const glm::u8vec4 kBlack(0, 0, 0, 255), kWhite(255), kRed(255, 0, 0, 255);

// Sets the colour keys only; the rest of the gradient keeps its defaults.
ColorGradient Keys(std::vector<engine::GradientColorKey> keys) {
    ColorGradient g;
    g.colorKeys = std::move(keys);
    return g;
}

}  // namespace

TEST(UIGradient, StraightKindsRunFromTheLowEdgeToTheHighEdge) {
    // The low and high points are corners at opposite ends of the axis, some of them also opposite
    // across it, so a gradient that runs along the wrong axis gives the wrong colours.
    struct Case {
        const char* name;
        UIGradient::Type type;
        UIGradient::Blend blend;
        glm::vec4 imageColor;
        glm::vec2 low, high;  // a corner at each end of the axis
        glm::u8vec4 lowColor, highColor;
    };
    const Case cases[] = {
        {"horizontal override",
         UIGradient::Type::Horizontal,
         UIGradient::Blend::Override,
         {1, 1, 1, 1},
         {-50, 50},
         {50, -50},
         kBlack,
         kWhite},
        {"horizontal multiply on red",
         UIGradient::Type::Horizontal,
         UIGradient::Blend::Multiply,
         {1, 0, 0, 1},
         {-50, -50},
         {50, 50},
         kBlack,
         kRed},
        {"vertical override",
         UIGradient::Type::Vertical,
         UIGradient::Blend::Override,
         {1, 1, 1, 1},
         {50, -50},
         {-50, 50},
         kBlack,
         kWhite},
        {"horizontal add on red",
         UIGradient::Type::Horizontal,
         UIGradient::Blend::Add,
         {1, 0, 0, 1},
         {-50, 50},
         {50, 50},
         kRed,
         kWhite},
    };
    for (const Case& c : cases) {
        Graphic g(c.imageColor);
        g.gradient->SetGradientType(c.type);
        g.gradient->SetBlendMode(c.blend);
        EXPECT_EQ(g.Stream().size(), 6u) << c.name << ": keys at 0 and 1 cut nothing";
        // The default gradient runs from black to white. Multiplied with red it runs from black to
        // red; added to red it runs from red to white, as the red channel is already full and
        // stays at 255.
        EXPECT_EQ(g.ColorAt(c.low), c.lowColor) << c.name;
        EXPECT_EQ(g.ColorAt(c.high), c.highColor) << c.name;
    }
}

TEST(UIGradient, InnerKeysCutTheMeshAndColourTheCut) {
    Graphic g;
    // The key at 0.5 falls at x = -50 + 100 * 0.5 = 0, so the cut runs down the middle of the
    // image.
    g.gradient->SetEffectGradient(Keys({{{0, 0, 0, 1}, 0.0f}, {{1, 0, 0, 1}, 0.5f}, {{1, 1, 1, 1}, 1.0f}}));
    // Multiply on a white image: the cut line takes the pure colour of time 0.5.
    EXPECT_EQ(g.ColorAt({0, -50}), kRed);
    EXPECT_EQ(g.ColorAt({0, 50}), kRed);
    EXPECT_EQ(g.ColorAt({-50, -50}), kBlack);
    EXPECT_EQ(g.ColorAt({50, 50}), kWhite);
    const auto& s = g.Stream();
    // A triangle must lie wholly on one side of x = 0; one that spanned the cut would blend black
    // straight into white and miss the red between them. The small tolerance allows for rounding
    // on the line itself.
    for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
        const float lo = std::min({s[i].position.x, s[i + 1].position.x, s[i + 2].position.x});
        const float hi = std::max({s[i].position.x, s[i + 1].position.x, s[i + 2].position.x});
        EXPECT_TRUE(hi <= 1e-4f || lo >= -1e-4f) << "triangle " << i / 3 << " crosses the cut";
    }
    // The pieces must still cover the original square of 10000 square units.
    EXPECT_NEAR(g.Area(), 100.0f * 100.0f, 1e-2f);

    // Without reshaping, only the corners are coloured.
    g.gradient->SetModifyVertices(false);
    EXPECT_EQ(g.Stream().size(), 6u);

    // Zoom 2 shows the middle half of the gradient; an offset shifts where a key shows.
    g.gradient->SetModifyVertices(true);
    g.gradient->SetEffectGradient(Keys({{{0, 0, 0, 1}, 0.0f}, {{1, 1, 1, 1}, 1.0f}}));
    g.gradient->SetBlendMode(UIGradient::Blend::Override);
    g.gradient->SetZoom(2.0f);
    // At zoom 2 the edges show times 0.25 and 0.75: 0.25 * 255 = 63.75 becomes 64, and 0.75 * 255
    // = 191.25 becomes 191.
    EXPECT_EQ(g.ColorAt({-50, -50}), glm::u8vec4(64, 64, 64, 255));
    EXPECT_EQ(g.ColorAt({50, 50}), glm::u8vec4(191, 191, 191, 255));
}

TEST(UIGradient, StopsCloserThanTwoUnitsMerge) {
    Graphic g;
    // On a width of 100 the keys at 0.5 and 0.502 fall at x = 0 and x = 0.2, only 0.2 units apart.
    // The first is kept and the second makes no cut of its own.
    g.gradient->SetEffectGradient(
        Keys({{{0, 0, 0, 1}, 0.0f}, {{1, 0, 0, 1}, 0.5f}, {{0, 1, 0, 1}, 0.502f}, {{1, 1, 1, 1}, 1.0f}}));
    bool atCut = false;
    for (const UIVertex& v : g.Stream()) {
        atCut = atCut || std::abs(v.position.x) < 1e-4f;
        EXPECT_GT(std::abs(v.position.x - 0.2f), 1e-3f) << "the second stop survived";
    }
    EXPECT_TRUE(atCut);
}

TEST(UIGradient, RoundKindsColourByDistanceFromTheCentre) {
    {
        Graphic g;
        g.gradient->SetGradientType(UIGradient::Type::Radial);
        g.gradient->SetBlendMode(UIGradient::Blend::Override);
        EXPECT_EQ(g.Stream().size(), 64u * 3u) << "the 64-segment disc";
        // The triangles share the centre, so this also checks that all its copies have one colour.
        EXPECT_EQ(g.ColorAt({0, 0}), kBlack);
        // 50 units from the centre is half the width, which is time 1 at zoom 1. The 64 segments
        // divide evenly by 4, so the disc has vertices exactly on both axes.
        EXPECT_EQ(g.ColorAt({50, 0}), kWhite);
        EXPECT_EQ(g.ColorAt({0, -50}), kWhite);
        // Off: the quad's own corners, coloured by distance (zoom 2: 2 * sqrt(0.125) = 0.707).
        g.gradient->SetModifyVertices(false);
        g.gradient->SetZoom(2.0f);
        EXPECT_EQ(g.Stream().size(), 6u);
        EXPECT_EQ(g.ColorAt({50, 50}), glm::u8vec4(180, 180, 180, 255));
    }
    {
        Graphic g;
        g.gradient->SetGradientType(UIGradient::Type::Diamond);
        g.gradient->SetBlendMode(UIGradient::Blend::Override);
        EXPECT_EQ(g.Stream().size(), 6u * 3u) << "a fan of six triangles around the centre";
        EXPECT_EQ(g.ColorAt({0, 0}), kBlack);
        EXPECT_EQ(g.ColorAt({-50, 50}), glm::u8vec4(180, 180, 180, 255));  // 70.7 / 100
        g.gradient->SetOffset(0.2f);
        // The offset is taken off the time: 0.707 - 0.2 = 0.507, and 0.507 * 255 is about 129.
        EXPECT_EQ(g.ColorAt({-50, 50}), glm::u8vec4(129, 129, 129, 255));
    }
}

TEST(UIGradient, EverySetterRebuildsOnce) {
    Graphic g;
    // Builds the mesh once up front, so the first setter is not credited with the initial build.
    g.Stream();
    std::vector<std::pair<const char*, std::function<void()>>> setters{
        {"type", [&] { g.gradient->SetGradientType(UIGradient::Type::Vertical); }},
        {"blend", [&] { g.gradient->SetBlendMode(UIGradient::Blend::Add); }},
        {"modify", [&] { g.gradient->SetModifyVertices(false); }},
        {"offset", [&] { g.gradient->SetOffset(0.1f); }},
        {"zoom", [&] { g.gradient->SetZoom(1.5f); }},
        {"gradient", [&] { g.gradient->SetEffectGradient(ColorGradient{}); }},
    };
    // The setters run in turn on the same image, and each one changes the state that the ones
    // before it left behind.
    for (auto& [name, set] : setters) {
        const int before = g.image->rebuildCount();
        set();
        g.Stream();
        // The second read must reuse the mesh from the first. A total of exactly one more shows
        // both that the setter marked the mesh as stale and that reading it cleared the mark.
        g.Stream();
        EXPECT_EQ(g.image->rebuildCount(), before + 1) << name;
    }
}
