// What a phone sends, as real SDL events through SDL's own queue into the game the app
// sets up: a finger drag dashes the sheep, a second finger leaves the stick alone, and
// going to the background puts the stores on disk.
#include "app/RunSetup.h"
#include "base_module/storage/Storage.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/SdlInputSource.h"
#include "game/RegisterGameTypes.h"
#include "game/player/PlayerController.h"
#include "game/tools/Joystick.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestRuntime.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace app {
namespace {

using engine::testing::TempDir;

// Without a window the SDL source takes points as pixels of a 720 x 1280 screen.
constexpr glm::vec2 kScreen{720, 1280};
constexpr glm::vec2 kAimFrom{360, 900};  // open arena, clear of the HUD
constexpr glm::vec2 kAimTo{480, 900};

struct SdlEvents {
    SdlEvents() {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~SdlEvents() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    static void Finger(Uint32 type, SDL_FingerID finger, glm::vec2 pixels) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = pixels.x / kScreen.x;
        e.tfinger.y = 1.0f - pixels.y / kScreen.y;  // SDL's y grows downwards
        SDL_PushEvent(&e);
    }
    static void Click(glm::vec2 pixels) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(pixels.x);
            e.button.y = int(kScreen.y - pixels.y);
            SDL_PushEvent(&e);
        }
    }
    static void Type(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
};

// The app's runtime on the real "GameScene", fed by the SDL source, in level 1's match.
struct PhoneRun {
    SdlEvents sdl;
    TempDir data;
    engine::SdlInputSource input{nullptr};
    std::unique_ptr<engine::Runtime> runtime;
    game::PlayerController* sheep = nullptr;

    PhoneRun() {
        game::RegisterGameTypes();
        const engine::RuntimeConfig config{.assetRoot = engine::testing::AssetRoot(), .dataDir = data.path()};
        {
            auto first = RunSetup::MakeRuntime(config);
            base_module::Storage::SetLicenseAgreementWasShown(true);
        }
        runtime = RunSetup::MakeRuntime(config);
        engine::InputSystem::Of(*runtime).SetSource(&input);
        const engine::Result<> loaded = runtime->scenes().LoadSceneNow("GameScene");
        EXPECT_TRUE(loaded) << engine::testing::FailureText(loaded);
        Step(2);
        SdlEvents::Click(Centre("Lobby/PlayButton"));
        Step();  // the game screen opens
        for (int i = 0; i < 500 && Find("Game/LoadingPopup")->activeSelf(); ++i) Step();
        EXPECT_FALSE(Find("Game/LoadingPopup")->activeSelf()) << "the match did not start";
        sheep = runtime->scenes().FindComponent<game::PlayerController>(true);
        EXPECT_NE(sheep, nullptr);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Step();
    }
    engine::SceneObject* Find(const std::string& path) const {
        engine::SceneObject* found = base_module::WindowsManager::Current()->sceneObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    glm::vec2 Centre(const std::string& path) const {
        return Find(path)->GetComponent<engine::RectTransform>()->WorldRect().center();
    }
    game::Joystick& Stick() const { return *runtime->scenes().FindComponent<game::Joystick>(true); }
    // Whether the sheep starts a dash within `frames` frames.
    bool Dashes(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            if (sheep->CanDamage()) return true;
        }
        return false;
    }
};

TEST(PhoneSeams, AFingerDragDashesTheSheep) {
    PhoneRun run;
    ASSERT_NE(run.sheep, nullptr);
    SdlEvents::Finger(SDL_FINGERDOWN, 3, kAimFrom);
    run.Step();
    SdlEvents::Finger(SDL_FINGERMOTION, 3, kAimTo);
    run.Step(3);
    EXPECT_GT(run.Stick().MoveVector().x, 0.5f) << "the stick follows the finger";
    EXPECT_FALSE(run.sheep->CanDamage());
    SdlEvents::Finger(SDL_FINGERUP, 3, kAimTo);
    EXPECT_TRUE(run.Dashes(10));
}

TEST(PhoneSeams, ASecondFingerDoesNotStealTheStick) {
    PhoneRun run;
    ASSERT_NE(run.sheep, nullptr);
    SdlEvents::Finger(SDL_FINGERDOWN, 0, kAimFrom);
    run.Step();
    SdlEvents::Finger(SDL_FINGERMOTION, 0, kAimTo);
    run.Step(2);
    // A second finger lands, drags the other way and lifts while the first holds.
    SdlEvents::Finger(SDL_FINGERDOWN, 1, {360, 500});
    run.Step();
    SdlEvents::Finger(SDL_FINGERMOTION, 1, {200, 400});
    run.Step(2);
    EXPECT_GT(run.Stick().MoveVector().x, 0.5f);
    SdlEvents::Finger(SDL_FINGERUP, 1, {200, 400});
    EXPECT_FALSE(run.Dashes(5)) << "the second finger's release is no dash";
    EXPECT_GT(run.Stick().MoveVector().x, 0.5f) << "the first finger still holds the stick";
    SdlEvents::Finger(SDL_FINGERUP, 0, kAimTo);
    EXPECT_TRUE(run.Dashes(10));
}

// A value set without a save is on disk once the app goes to the background (read by a
// second store on the same file), not before.
TEST(PhoneSeams, GoingToTheBackgroundSavesTheStore) {
    PhoneRun run;
    auto& store = engine::SettingsStore::Of(*run.runtime);
    store.SetInt("phone_seam_probe", 41);
    run.Step();
    EXPECT_FALSE(engine::SettingsStore(run.data.path()).HasKey("phone_seam_probe"));
    SdlEvents::Type(SDL_APP_WILLENTERBACKGROUND);
    run.Step();
    EXPECT_EQ(engine::SettingsStore(run.data.path()).GetInt("phone_seam_probe", 0), 41);
    EXPECT_FALSE(store.HasUnsavedChanges());
}

// The system ending the app stops the run as the close button does.
TEST(PhoneSeams, TerminatingStopsTheRun) {
    PhoneRun run;
    SdlEvents::Type(SDL_APP_WILLENTERBACKGROUND);
    SdlEvents::Type(SDL_APP_TERMINATING);
    run.input.Pump();
    EXPECT_TRUE(run.input.quitRequested()) << "seen even while the loop waits in the background";
    run.Step();
    EXPECT_TRUE(run.runtime->quitRequested());
}

}  // namespace
}  // namespace app
