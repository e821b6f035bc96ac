// SDL events into the runtime's input and focus moments, through SDL's own queue (the
// events subsystem needs no display).
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/window/SdlInputSource.h"
#include "tests/support/TestRuntime.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class FocusProbe : public ComponentOf<FocusProbe> {
public:
    void OnFocusChanged(bool focused) override { changes.push_back(focused); }
    std::vector<bool> changes;
};

struct SdlEvents {
    SdlEvents() { EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    ~SdlEvents() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    static void Type(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
};

struct Rig {
    SdlEvents sdl;
    TestRuntime rt;
    SdlInputSource source{nullptr};
    FocusProbe* probe = nullptr;
    Rig() {
        engine::InputSystem::Of(rt.runtime()).SetSource(&source);
        probe = &rt.scene().CreateObject("Probe").AddComponent<FocusProbe>();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
};

TEST(SdlInputSource, MouseIsThePrimaryPointerAndTouchCopiesAreIgnored) {
    Rig rig;
    SdlEvents::Mouse(SDL_MOUSEBUTTONDOWN, 100, 280, SDL_TOUCH_MOUSEID);  // SDL's copy of a touch
    rig.rt.Frames(1);
    EXPECT_FALSE(Input::PointerWentDown());
    // The first poll reports the screen size; points are pixels without a window.
    EXPECT_EQ(Input::ScreenSize(), glm::vec2(720, 1280));

    SdlEvents::Mouse(SDL_MOUSEBUTTONDOWN, 100, 280);
    rig.rt.Frames(1);
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 1000));  // y up from the bottom
    SdlEvents::Mouse(SDL_MOUSEBUTTONUP, 110, 280);
    rig.rt.Frames(1);
    EXPECT_TRUE(Input::PointerWentUp());
}

TEST(SdlInputSource, FocusChangesReachComponentsOnceEach) {
    Rig rig;
    // Minimising says "focus lost" and "background" (phones: "will enter background").
    SdlEvents::Window(SDL_WINDOWEVENT_FOCUS_LOST);
    SdlEvents::Type(SDL_APP_WILLENTERBACKGROUND);
    SdlEvents::Window(SDL_WINDOWEVENT_MINIMIZED);
    rig.source.Pump();
    EXPECT_TRUE(rig.source.inBackground());
    EXPECT_TRUE(rig.source.HasPending());
    rig.rt.Frames(1);
    EXPECT_EQ(rig.probe->changes, std::vector<bool>{false});

    SdlEvents::Window(SDL_WINDOWEVENT_RESTORED);
    SdlEvents::Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    SdlEvents::Type(SDL_APP_DIDENTERFOREGROUND);
    rig.rt.Frames(1);
    EXPECT_FALSE(rig.source.inBackground());
    EXPECT_EQ(rig.probe->changes, (std::vector<bool>{false, true}));
}

// The window's first focus gain is the launch: the game hears it (a cold start's visit).
TEST(SdlInputSource, FocusGainAtLaunchReachesComponents) {
    Rig rig;
    SdlEvents::Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    SdlEvents::Type(SDL_APP_DIDENTERFOREGROUND);
    rig.rt.Frames(1);
    EXPECT_EQ(rig.probe->changes, std::vector<bool>{true});
}

TEST(SdlInputSource, BackKeysAndTheCloseButton) {
    Rig rig;
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        rig.rt.Frames(1);
        EXPECT_TRUE(Input::BackKeyWentDown()) << key;
    }
    EXPECT_FALSE(rig.rt.runtime().quitRequested());
    SdlEvents::Type(SDL_QUIT);
    rig.rt.Frames(1);
    EXPECT_TRUE(rig.source.quitRequested());
    EXPECT_TRUE(rig.rt.runtime().quitRequested());
}

// A phone's system ends the app with SDL_APP_TERMINATING: a quit, as the close button.
TEST(SdlInputSource, TheSystemEndingTheAppIsAQuit) {
    Rig rig;
    SdlEvents::Type(SDL_APP_TERMINATING);
    rig.rt.Frames(1);
    EXPECT_TRUE(rig.source.quitRequested());
    EXPECT_TRUE(rig.rt.runtime().quitRequested());
}

// Low memory and a window to draw again are flags the loop takes once each.
TEST(SdlInputSource, LowMemoryAndExposureAreTakenOnce) {
    Rig rig;
    EXPECT_FALSE(rig.source.TakeLowMemory());
    SdlEvents::Type(SDL_APP_LOWMEMORY);
    SdlEvents::Window(SDL_WINDOWEVENT_EXPOSED);
    rig.source.Pump();
    EXPECT_TRUE(rig.source.TakeLowMemory());
    EXPECT_FALSE(rig.source.TakeLowMemory());
    EXPECT_TRUE(rig.source.TakeExposed());
    EXPECT_FALSE(rig.source.TakeExposed());
    EXPECT_FALSE(rig.source.HasPending()) << "neither is an input event";
}

}  // namespace
}  // namespace engine::testing
