/*
 * Checks how a graphic turns its rectangle, colour and modifiers into a vertex stream, and when it
 * does so again. The helper modifiers and the throwing graphic plug into the rebuild: a graphic
 * populates a builder, modifiers on the same scene object edit it, and the result is kept until
 * something marks the vertices dirty. Reading Vertices() or running a frame rebuilds a dirty
 * graphic, so several tests read a flag or counter before they read vertices. The last test
 * follows the one builder that rebuilds share, through an exception and through nesting.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

// Paints every vertex one colour and adds a triangle, as effects do.
class Paint : public ComponentOf<Paint, MeshModifier> {
public:
    void SetColor(const glm::vec4& c) {
        _color = c;
        // The graphic keeps its finished stream, so without this mark the new colour would not
        // show until something else caused a rebuild.
        SetVerticesDirty();
    }
    // Needs at least two vertices in the mesh already, because the added triangle uses indices 0
    // and 1. A plain quad arrives with 4 vertices and 6 indices; the new vertex gets index 4, the
    // triangle is (0, 1, 4), and the stream grows from 6 entries to 9.
    void ModifyMesh(UIMeshBuilder& mesh) override {
        ++calls;
        for (int i = 0; i < mesh.VertexCount(); ++i) {
            // GetVertex is used as a copy here: the changed vertex has to be written back with
            // SetVertex.
            UIVertex v = mesh.GetVertex(i);
            v.color = ToColor32(_color);
            mesh.SetVertex(i, v);
        }
        UIVertex extra;
        extra.color = ToColor32(_color);
        mesh.AddVert(extra);
        mesh.AddTriangle(0, 1, mesh.VertexCount() - 1);
    }
    int calls = 0;

private:
    glm::vec4 _color{1, 0, 0, 1};
};

// Notes which builder each rebuild of its graphic filled; may read another graphic's
// vertices in the middle, which nests a rebuild.
class BuilderSpy : public ComponentOf<BuilderSpy, MeshModifier> {
public:
    void ModifyMesh(UIMeshBuilder& mesh) override {
        builders.push_back(&mesh);
        // The builder is noted before the nested read, so the list keeps the outer rebuild's entry
        // even if the read goes wrong.
        if (readDuring) readDuring->Vertices();
    }
    std::vector<const UIMeshBuilder*> builders;
    // Not owned. Null means no nested rebuild; a graphic set here has to be dirty, or reading it
    // returns the kept stream and nests nothing.
    Graphic* readDuring = nullptr;
};

// A graphic whose populate throws while `fail` is set.
class Faulty : public ComponentOf<Faulty, Graphic> {
public:
    // Starts set, so the first rebuild throws; clearing it lets the same object recover.
    bool fail = true;

protected:
    void OnPopulateMesh(UIMeshBuilder& mesh) override {
        if (fail) throw std::runtime_error("populate failed");
        Graphic::OnPopulateMesh(mesh);
    }
};

// Packs the smallest and largest x into one vec2 as (min, max). An empty list gives back the
// inverted start values (1e9, -1e9), so callers check for vertices first.
glm::vec2 XExtent(const std::vector<UIVertex>& vs) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : vs) {
        lo.x = std::min(lo.x, v.position.x);
        hi.x = std::max(hi.x, v.position.x);
    }
    return {lo.x, hi.x};
}

}  // namespace

TEST(Graphic, MeshModifierColoursReachTheFinalStream) {
    UiFixture ui;
    Image& image = ui.AddImage(ui.root(), "Box", {360, 640}, {100, 50});
    image.SetColor({0, 0, 1, 1});
    Paint& paint = image.sceneObject().AddComponent<Paint>();
    const auto& vertices = image.Vertices();
    ASSERT_EQ(vertices.size(), 9u);  // the quad's two triangles and the modifier's one
    // The image is blue, yet red is expected: the modifier runs after the image has written its
    // own colour.
    for (const UIVertex& v : vertices) EXPECT_EQ(v.color, glm::u8vec4(255, 0, 0, 255));

    // Reading again does not rebuild; writing a modifier property rebuilds once.
    const int rebuilds = image.rebuildCount();
    image.Vertices();
    ui.Frames(1);
    EXPECT_EQ(image.rebuildCount(), rebuilds);
    paint.SetColor({0, 1, 0, 1});
    ui.Frames(1);
    // SetColor only marks the vertices; the frame does the single rebuild. The count is compared
    // before the next read of Vertices().
    EXPECT_EQ(image.rebuildCount(), rebuilds + 1);
    EXPECT_EQ(image.Vertices().front().color, glm::u8vec4(0, 255, 0, 255));

    paint.SetEnabled(false);  // a disabled effect leaves the graphic as it is
    EXPECT_EQ(image.Vertices().size(), 6u);
    EXPECT_EQ(image.Vertices().front().color, glm::u8vec4(0, 0, 255, 255));
}

TEST(Graphic, VerticesAreLocalToThePivotAndFollowTheRectangle) {
    UiFixture ui;
    Image& image = ui.AddImage(ui.root(), "Box", {360, 640}, {100, 50});
    EXPECT_EQ(XExtent(image.Vertices()), glm::vec2(-50, 50));
    image.rectTransform()->SetSizeDelta({200, 50});
    // Has to come before the next Vertices() call, which rebuilds and clears the flag.
    EXPECT_TRUE(image.verticesDirty());
    EXPECT_EQ(XExtent(image.Vertices()), glm::vec2(-100, 100));
    image.rectTransform()->SetAnchoredPosition({10, 10});  // moving keeps the mesh
    EXPECT_FALSE(image.verticesDirty());
}

TEST(Image, FillAmountCutsTheQuadFromItsOrigin) {
    struct Case {
        int origin;
        float amount;
        glm::vec2 expected;  // x extent
        std::size_t vertices;
    };
    // The bar is 100 wide around its pivot, from -50 to 50. An amount of 0.25 keeps 25 units:
    // origin 0 keeps them at the left, -50 to -25, and origin 1 at the right, 25 to 50. Zero gives
    // no vertices at all rather than a quad of no width.
    const Case cases[] = {
        {0, 0.25f, {-50, -25}, 6}, {1, 0.25f, {25, 50}, 6}, {0, 1.0f, {-50, 50}, 6}, {0, 0.0f, {}, 0}};
    for (const Case& c : cases) {
        UiFixture ui;
        Image& image = ui.AddImage(ui.root(), "Bar", {360, 640}, {100, 20});
        image.SetType(Image::Type::Filled);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        ASSERT_EQ(image.Vertices().size(), c.vertices) << "amount " << c.amount;
        if (c.vertices) {
            EXPECT_EQ(XExtent(image.Vertices()), c.expected) << "origin " << c.origin;
        }
    }
}

TEST(Image, SlicedSpriteKeepsItsBorderAndMissingSpritesDrawNothing) {
    UiFixture ui;
    auto& atlas = SpriteAtlas::Of(ui.runtime());
    Image& button = ui.AddImage(ui.root(), "Button", {360, 640}, {300, 90});
    button.SetSprite(atlas.Find("button"));
    button.SetType(Image::Type::Sliced);
    // Borders cut the sprite into a 3 x 3 grid: nine quads of two triangles, 54 vertices.
    ASSERT_EQ(button.Vertices().size(), 9u * 6u);
    // The corners stay 12 units wide whatever the size.
    float secondColumn = 1e9f;
    // The left edge lies at -300 / 2 = -150. Skipping the vertices on it leaves the inner side of
    // the left border as the smallest x, expected at -138.
    for (const UIVertex& v : button.Vertices())
        if (v.position.x > -150.0f + 0.01f) secondColumn = std::min(secondColumn, v.position.x);
    EXPECT_NEAR(secondColumn, -150.0f + 12.0f, 1e-4);
    EXPECT_EQ(button.mainTexture(), atlas.Find("button")->texture.get());

    ScopedLogCapture log;
    Image& missing = ui.AddImage(ui.root(), "Missing", {100, 100}, {50, 50});
    // FindOrMissing hands out a placeholder sprite, which draws nothing. That differs from an
    // image with no sprite, checked below.
    missing.SetSprite(atlas.FindOrMissing("no_such_sprite"));
    EXPECT_TRUE(missing.Vertices().empty());
    EXPECT_TRUE(log.Contains("no_such_sprite", LogLevel::Warning));
    Image& plain = ui.AddImage(ui.root(), "Plain", {100, 100}, {50, 50});
    EXPECT_EQ(plain.Vertices().size(), 6u);  // no sprite at all: a coloured rectangle
}

TEST(ColorGradient, EvaluatesBetweenKeysAndClampsOutside) {
    ColorGradient g;
    g.colorKeys = {{{0, 0, 0, 1}, 0.0f}, {{1, 0, 0, 1}, 0.5f}, {{1, 1, 1, 1}, 1.0f}};
    // Alpha has keys of its own, so both lists are evaluated separately. At t = 0.25 the colour is
    // halfway from black to red, 0.5, while alpha has gone a quarter of the way from 1 to 0, 0.75.
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    const struct {
        float t;
        glm::vec4 expected;
    } cases[] = {{-1.0f, {0, 0, 0, 1}},
                 {0.25f, {0.5f, 0, 0, 0.75f}},
                 {0.5f, {1, 0, 0, 0.5f}},
                 {0.75f, {1, 0.5f, 0.5f, 0.25f}},
                 {2.0f, {1, 1, 1, 0}}};
    for (const auto& c : cases) {
        const glm::vec4 v = g.Evaluate(c.t);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-5) << "t " << c.t << " channel " << i;
    }
    g.mode = ColorGradient::Mode::Fixed;
    // Fixed mode does not blend: each list gives its next key. At 0.25 that is the red key at 0.5
    // and the alpha key at 1.0, whose alpha is 0.
    EXPECT_EQ(g.Evaluate(0.25f), glm::vec4(1, 0, 0, 0));
}

TEST(Graphic, APopulateThatThrowsGivesTheSharedBuilderBack) {
    UiFixture ui;
    Image& image = ui.AddImage(ui.root(), "Box", {360, 640}, {100, 50});
    BuilderSpy& spy = image.sceneObject().AddComponent<BuilderSpy>();
    image.Rebuild();
    ASSERT_EQ(spy.builders.size(), 1u);
    // The first rebuild runs with no other in progress, so the builder it got is the shared one,
    // and the later checks compare against this address.
    const UIMeshBuilder* shared = spy.builders[0];

    Faulty& faulty = ui.AddRect(ui.root(), "Faulty", {}).sceneObject().AddComponent<Faulty>();
    EXPECT_THROW(faulty.Rebuild(), std::runtime_error);
    // The failed rebuild leaves the mark in place, which lets the read further down try again once
    // `fail` is cleared.
    EXPECT_TRUE(faulty.verticesDirty());

    image.Rebuild();
    EXPECT_EQ(spy.builders.back(), shared) << "the next rebuild has the shared builder again";
    EXPECT_EQ(image.Vertices().size(), 6u);
    faulty.fail = false;
    EXPECT_EQ(faulty.Vertices().size(), 6u);

    // A rebuild nested in another still gets a builder of its own.
    Image& other = ui.AddImage(ui.root(), "Other", {100, 100}, {40, 40});
    BuilderSpy& otherSpy = other.sceneObject().AddComponent<BuilderSpy>();
    // Makes sure the nested read really rebuilds instead of returning a kept stream.
    other.SetVerticesDirty();
    spy.readDuring = &other;
    image.Rebuild();
    EXPECT_EQ(spy.builders.back(), shared);
    ASSERT_FALSE(otherSpy.builders.empty());
    // With the shared builder here, the inner rebuild would write into the mesh the outer one is
    // still filling.
    EXPECT_NE(otherSpy.builders.back(), shared);
}
