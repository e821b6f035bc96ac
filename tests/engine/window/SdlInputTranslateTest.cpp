// SDL events as the game's input events: window pixels to bottom-left pixels, touch
// against synthetic mouse, the back keys.
#include "engine/window/SdlInputTranslate.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SdlInputTranslate, PressAtTopRightOfTheWindowReadsAsLargeXAndLargeY) {
    // A high-DPI window: 360x640 points drawn at 720x1280 pixels.
    const SdlViewport viewport{{360, 640}, {720, 1280}};
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 359;  // right edge
    e.button.y = 1;    // top edge: SDL counts y down from the top
    InputEvent out;
    ASSERT_TRUE(TranslateSdlEvent(e, viewport, out));
    EXPECT_EQ(out.type, InputEventType::PointerDown);
    EXPECT_NEAR(out.position.x, 718, 1e-3);
    EXPECT_NEAR(out.position.y, 1278, 1e-3);

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 3;
    touch.tfinger.x = 1.0f;
    touch.tfinger.y = 0.0f;
    ASSERT_TRUE(TranslateSdlEvent(touch, viewport, out));
    EXPECT_EQ(out.fingerId, 3);
    EXPECT_EQ(out.position, glm::vec2(720, 1280));
}

TEST(SdlInputTranslate, SyntheticMouseFromTouchIsIgnoredAndBackKeysMap) {
    const SdlViewport viewport;
    SDL_Event e{};
    InputEvent out;
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(TranslateSdlEvent(e, viewport, out));
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = key;
        ASSERT_TRUE(TranslateSdlEvent(k, viewport, out));
        EXPECT_EQ(out.type, InputEventType::BackKey);
    }
}

}  // namespace
}  // namespace engine
