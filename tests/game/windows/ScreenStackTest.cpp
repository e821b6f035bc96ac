// The window stack through the real "GameScene", step by step, as a phone player walks
// it: the back key pauses and continues a match, leads from the result to the lobby and
// quits from the lobby and the licence; every match lies over the hidden lobby and ends
// in one result screen.
#include "base_module/storage/Storage.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/windows/WindowType.h"
#include "game/game/GameController.h"
#include "game/user/UserData.h"
#include "tests/game/windows/GameRunFixture.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace game;
using game::testing::GameRun;

namespace {

// One action and the state expected right after it. In layers, "+" marks a window that shows and
// "-" one that is open but hidden, as in "Lobby- Game+". The flags default to false and are
// checked on every step, so a step that names neither also proves that the game runs on and no
// quit was asked for.
struct Step {
    const char* what;
    std::function<void(GameRun&)> act;
    const char* layers;  ///< the stack after the step, bottom first
    bool paused = false;
    bool quit = false;
};

// A missing popup counts as not started, since the game window may not be there yet.
bool MatchStarted(GameRun& run) {
    const engine::SceneObject* loading = run.Find("Game/LoadingPopup");
    return loading && !loading->activeSelf();
}

// Presses a button that leads to a match and waits up to 500 steps for its loading popup to go.
// The stars are skipped first because their reveal would catch the tap on a result button; the
// lobby and licence buttons take the same path.
void Play(GameRun& run, const std::string& button) {
    run.SkipStars();
    run.Click(run.Find(button));
    // A failure here leaves only Play; Walk still compares the layers afterwards.
    ASSERT_TRUE(run.StepUntil([&] { return MatchStarted(run); }, 500)) << "no match after " << button;
}

// The controller's end of a match, with the lives left: the screens' part of it.
void MatchEnds(GameRun& run, std::int32_t lives) {
    // Raises the controller's own finish event, so no match has to be played out; the step after
    // it lets the screens answer.
    run.runtime->scenes().FindComponent<GameController>(true)->onGameFinished.Raise(lives);
    run.Step();
}

// Runs the steps in order on one game and compares the whole state after each, so a step relies on
// those before it. The game ends with this call but the data directory stays with the caller, and
// a second walk over it acts as a later launch.
void Walk(const std::filesystem::path& data, const std::vector<Step>& steps) {
    GameRun run(data);
    // With the bot off, only the steps touch the game.
    run.player.botPlays = false;
    run.Step();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(run);
        EXPECT_EQ(run.Layers(), step.layers);
        EXPECT_EQ(engine::Time::Scale() == 0.0f, step.paused);
        // The popup can be found only while there is a game window; when it is there, it has to
        // agree with the time scale.
        if (const engine::SceneObject* popup = run.Find("Game/PausePopup")) {
            EXPECT_EQ(popup->activeSelf(), step.paused);
        }
        EXPECT_EQ(run.runtime->quitRequested(), step.quit);
    }
}

const auto kNothing = [](GameRun&) {};
const auto kBack = [](GameRun& run) { run.PressBack(); };
const auto kWon = [](GameRun& run) { MatchEnds(run, 8); };
// No lives left is a loss; the 8 above is a win.
const auto kLost = [](GameRun& run) { MatchEnds(run, 0); };

}  // namespace

TEST(ScreenStack, FirstRunThenALaterRun) {
    // Both walks share this directory: the licence accepted in the first is remembered, so the
    // second starts in the lobby.
    engine::testing::TempDir data;
    Walk(data.path(),
         {
             {"start", kNothing, "License+"},
             {"accept and play",
              [](GameRun& run) {
                  run.Click(run.Find("License/AcceptToggle"));
                  Play(run, "License/PlayButton");
              },
              "Lobby- Game+"},
             {"back in the match", kBack, "Lobby- Game+", true},
             {"back on the pause popup", kBack, "Lobby- Game+"},
             {"pause button", [](GameRun& run) { run.Click(run.Find("Game/PauseButton")); }, "Lobby- Game+", true},
             {"continue", [](GameRun& run) { run.Click(run.Find("Game/PausePopup/Panel/ContinueButton")); },
              "Lobby- Game+"},
             {"the match is won", kWon, "Lobby- Result+"},
             {"next", [](GameRun& run) { Play(run, "Result/WinContainer/NextButton"); }, "Lobby- Game+"},
             {"the match is lost", kLost, "Lobby- Result+"},
             {"retry", [](GameRun& run) { Play(run, "Result/LoseContainer/RetryButton"); }, "Lobby- Game+"},
             {"the match ends", kLost, "Lobby- Result+"},
             {"back on the result", kBack, "Lobby+"},
             {"back on the lobby", kBack, "Lobby+", false, true},
         });
    Walk(data.path(),
         {
             {"start", kNothing, "Lobby+"},
             {"play", [](GameRun& run) { Play(run, "Lobby/PlayButton"); }, "Lobby- Game+"},
             {"back in the match", kBack, "Lobby- Game+", true},
             {"back on the pause popup", kBack, "Lobby- Game+"},
             {"the match is won", kWon, "Lobby- Result+"},
             {"back on the result", kBack, "Lobby+"},
             {"play again", [](GameRun& run) { Play(run, "Lobby/PlayButton"); }, "Lobby- Game+"},
             {"the match is lost", kLost, "Lobby- Result+"},
             {"retry", [](GameRun& run) { Play(run, "Result/LoseContainer/RetryButton"); }, "Lobby- Game+"},
             {"the match is won", kWon, "Lobby- Result+"},
             {"next", [](GameRun& run) { Play(run, "Result/WinContainer/NextButton"); }, "Lobby- Game+"},
             {"the match is lost", kLost, "Lobby- Result+"},
             {"back on the result", kBack, "Lobby+"},
             {"back on the lobby", kBack, "Lobby+", false, true},
         });
}

TEST(ScreenStack, BackOnTheLicenceQuits) {
    engine::testing::TempDir data;
    // Quitting is only requested, so the licence is still the top layer after the step.
    Walk(data.path(), {{"start", kNothing, "License+"}, {"back on the licence", kBack, "License+", false, true}});
}

// A very wide window (1600x400 shrunk to fit a 1280-wide screen) keeps every text at
// least 12 pixels tall, on the licence and on the lobby: the canvas scale has a floor.
TEST(Screens, EveryTextStaysReadableInAVeryWideWindow) {
    engine::testing::TempDir data;
    // The first round meets the licence; the flag set at its end makes the second round, over the
    // same data, open the lobby.
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "lobby" : "licence");
        game::testing::GameRun run(data.path());
        run.player.botPlays = false;
        // 1600 wide shrinks to 1280 by a factor of 0.8, which takes the height from 400 to 320.
        engine::InputSystem::Of(*run.runtime).state().screenSize = {1280, 320};
        run.Step(3);
        ASSERT_EQ(run.Top()->id, accepted ? WindowType::Lobby : WindowType::License);
        std::vector<engine::Text*> texts;
        run.runtime->scenes().FindComponents<engine::Text>(texts);
        ASSERT_FALSE(texts.empty());
        for (const engine::Text* text : texts) {
            const auto* canvas = text->sceneObject().GetComponentInParent<engine::Canvas>(true);
            ASSERT_NE(canvas, nullptr) << text->sceneObject().Path();
            // Font size times canvas scale is the height in screen pixels: size 24 at a scale of
            // 0.5 gives exactly 12 and passes.
            EXPECT_GE(static_cast<float>(text->fontSize()) * canvas->scaleFactor(), 12.0f)
                << text->sceneObject().Path();
        }
        base_module::Storage::SetLicenseAgreementWasShown(true);
    }
}
