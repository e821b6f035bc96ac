// What the hearts look like on the game screen: the sprites they show and the strip
// they stand on. (What SetLives shows is tested with the other screen logic.)
#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Texture.h"
#include "tests/game/windows/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using game::testing::ScreenFixture;

namespace {

/// Alpha of the sprite's pixel (x, y), from its top left.
int Alpha(const Sprite& sprite, int x, int y) {
    const Texture& t = *sprite.texture;
    // The sprite is one area of the atlas texture, so its own corner is added to x and y first.
    const int px = static_cast<int>(sprite.rect.x) + x, py = static_cast<int>(sprite.rect.y) + y;
    // Pixels lie row by row and alpha is read from the last channel: in a texture 4 wide with 4
    // channels, pixel (1, 2) is at (2 * 4 + 1) * 4 + 3 = 39. Nothing checks the range here, so x
    // and y must stay inside the sprite.
    return t.pixels[static_cast<std::size_t>((py * t.width + px) * t.channels + t.channels - 1)];
}

// Half a pixel of slack on each side keeps float rounding from failing a rectangle that sits right
// on the edge.
bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

}  // namespace

TEST(HealthBar, AHalfHeartKeepsTheWholeOutline) {
    engine::testing::TestRuntime rt;
    auto& atlas = SpriteAtlas::Of(rt.runtime());
    const auto half = atlas.Find("heart_half"), empty = atlas.Find("heart_empty"), full = atlas.Find("heart");
    ASSERT_TRUE(half && empty && full && half->texture);
    // Equal sizes let the loop compare the same x and y in both sprites.
    ASSERT_EQ(half->size(), empty->size());
    const int side = static_cast<int>(half->size().x);
    int rim = 0, filledLeft = 0, filledRight = 0, heartRight = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // What is opaque in the empty heart counts as the rim; what is opaque only in the full
            // heart is the inside, split into halves at side / 2.
            if (Alpha(*empty, x, y) > 128) {
                ++rim;
                EXPECT_GT(Alpha(*half, x, y), 128) << "the rim is open at " << x << ", " << y;
            } else if (Alpha(*full, x, y) > 128) {  // inside the rim
                (x < side / 2 ? filledLeft : filledRight) += Alpha(*half, x, y) > 128;
                heartRight += x >= side / 2;
            }
        }
    EXPECT_GT(rim, 0);
    EXPECT_GT(filledLeft, 0);
    // Integer division sets the limit: with 205 inside pixels on the right, fewer than 20 may be
    // filled. With under 10 such pixels the limit is 0 and the check fails, so a heart without a
    // real inside can't pass.
    EXPECT_LT(filledRight, heartRight / 10) << "the right half reads as lost";
}

TEST(HealthBar, HeartsAndTheLevelStandOnATranslucentStrip) {
    for (glm::vec2 screen : {glm::vec2(720, 1280), glm::vec2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        ScreenFixture s({.screen = screen, .windows = {"templates/windows/Game"}});
        auto t = AssetDatabase::Of(s.runtime()).LoadTemplate("templates/windows/Game");
        ASSERT_TRUE(t) << t.error();
        // The template is placed straight under the window manager, without going through
        // OpenWindow.
        SceneObject* window = Instantiate(**t, s.windows().sceneObject());
        ASSERT_NE(window, nullptr);
        s.Frames(1);
        SceneObject* strip = window->Find("TopStrip");
        ASSERT_NE(strip, nullptr);
        const auto* image = strip->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_GT(image->color().a, 0.2f);
        EXPECT_LT(image->color().a, 0.8f) << "the arena shows through";
        EXPECT_FALSE(image->raycastTarget()) << "the strip takes no touches from the arena";
        const Rect band = strip->GetComponent<RectTransform>()->WorldRect();
        for (const char* path :
             {"HealthBar/Heart0", "HealthBar/Heart4", "LevelCaption", "LevelNumber", "PauseButton"}) {
            SceneObject* on = window->Find(path);
            ASSERT_NE(on, nullptr) << path;
            EXPECT_TRUE(Contains(band, on->GetComponent<RectTransform>()->WorldRect())) << path;
        }
        EXPECT_EQ(strip->transform().SiblingIndex(), 0) << "drawn first, under the rest";
    }
}
