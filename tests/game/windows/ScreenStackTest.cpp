// The window stack through the real "GameScene", step by step, as a phone player walks
// it: the back key pauses and continues a match, leads from the result to the lobby and
// quits from the lobby and the licence; every match lies over the hidden lobby and ends
// in one result screen.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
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

struct Step {
    const char* what;
    std::function<void(GameRun&)> act;
    const char* layers;  ///< the stack after the step, bottom first
    bool paused = false;
    bool quit = false;
};

bool MatchStarted(GameRun& run) {
    const engine::SceneObject* loading = run.Find("Game/LoadingPopup");
    return loading && !loading->activeSelf();
}

void Play(GameRun& run, const std::string& button) {
    run.SkipStars();
    run.Click(run.Find(button));
    ASSERT_TRUE(run.StepUntil([&] { return MatchStarted(run); }, 500)) << "no match after " << button;
}

// The controller's end of a match, with the lives left: the screens' part of it.
void MatchEnds(GameRun& run, std::int32_t lives) {
    run.runtime->scenes().FindComponent<GameController>(true)->onGameFinished.Raise(lives);
    run.Step();
}

void Walk(const std::filesystem::path& data, const std::vector<Step>& steps) {
    GameRun run(data);
    run.player.botPlays = false;
    run.Step();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(run);
        EXPECT_EQ(run.Layers(), step.layers);
        EXPECT_EQ(engine::Time::Scale() == 0.0f, step.paused);
        if (const engine::SceneObject* popup = run.Find("Game/PausePopup")) {
            EXPECT_EQ(popup->activeSelf(), step.paused);
        }
        EXPECT_EQ(run.runtime->quitRequested(), step.quit);
    }
}

const auto kNothing = [](GameRun&) {};
const auto kBack = [](GameRun& run) { run.PressBack(); };
const auto kWon = [](GameRun& run) { MatchEnds(run, 8); };
const auto kLost = [](GameRun& run) { MatchEnds(run, 0); };

}  // namespace

TEST(ScreenStack, FirstRunThenALaterRun) {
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
             {"continue", [](GameRun& run) { run.Click(run.Find("Game/PausePopup/ContinueButton")); }, "Lobby- Game+"},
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
    Walk(data.path(), {{"start", kNothing, "License+"}, {"back on the licence", kBack, "License+", false, true}});
}
