// Which UI quads hide the whole target: only those that are sure to.
#include "engine/render/OpaqueCover.h"
#include "engine/ui/Texture.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::testing {
namespace {

constexpr glm::ivec2 kTarget{360, 640};

// Two triangles over [lo, hi], as a UI mesh builder emits a quad: (0 1 2) (2 3 0) over
// the corners bottom-left, top-left, top-right, bottom-right.
std::vector<UiDrawVertex> Quad(glm::vec2 lo, glm::vec2 hi, std::uint8_t alpha = 255) {
    const glm::vec2 c[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    std::vector<UiDrawVertex> v;
    for (int i : {0, 1, 2, 2, 3, 0}) v.push_back({c[i], {0, 0}, {255, 255, 255, alpha}});
    return v;
}

Texture Sheet(int channels, std::uint8_t alpha) {
    Texture t{.name = "sheet",
              .width = 2,
              .height = 2,
              .channels = channels,
              .pixels = std::vector<std::uint8_t>(std::size_t(4 * channels), 255)};
    if (channels == 4) t.pixels[7] = alpha;  // the second texel's alpha
    t.opaque = AllTexelsOpaque(t);           // as the sprite atlas sets it when it decodes a sheet
    return t;
}

TEST(OpaqueCover, OnlyAnOpaqueQuadOverTheWholeTargetCovers) {
    const glm::vec2 all(kTarget);
    std::vector<UiDrawVertex> halfTwice = Quad({0, 0}, all);
    for (int i = 3; i < 6; ++i) halfTwice[i] = halfTwice[i - 3];  // the same triangle twice: half the screen
    std::vector<UiDrawVertex> offCorner = Quad({0, 0}, all);
    offCorner[1].position.x = 10;  // a corner pulled inwards
    const Texture opaque = Sheet(4, 255), seeThrough = Sheet(4, 254), font = Sheet(1, 255);
    struct Case {
        const char* name;
        std::vector<UiDrawVertex> vertices;
        const Texture* texture;
        bool covers;
    } cases[] = {
        {"plain colour over the target", Quad({0, 0}, all), nullptr, true},
        {"larger than the target", Quad({-5, -5}, all + 5.0f), nullptr, true},
        {"an opaque sheet", Quad({0, 0}, all), &opaque, true},
        {"a texel short of opaque", Quad({0, 0}, all), &seeThrough, false},
        {"font coverage", Quad({0, 0}, all), &font, false},
        {"a vertex short of opaque", Quad({0, 0}, all, 254), nullptr, false},
        {"a pixel short on the right", Quad({0, 0}, all - glm::vec2(1, 0)), nullptr, false},
        {"a pixel short at the bottom", Quad({0, 1}, all), nullptr, false},
        {"one triangle twice", halfTwice, nullptr, false},
        {"a corner off the rectangle", offCorner, nullptr, false},
        {"not one quad",
         [&] {
             auto v = Quad({0, 0}, all);
             v.pop_back();
             return v;
         }(),
         nullptr, false},
    };
    OpaqueCover cover;
    for (const Case& c : cases)
        EXPECT_EQ(cover.Covers(c.vertices.data(), c.vertices.size(), c.texture, kTarget), c.covers) << c.name;
}

}  // namespace
}  // namespace engine::testing
