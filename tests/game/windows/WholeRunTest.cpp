// A whole run, headless, through the real "GameScene": the screen bot clicks at the
// controls' screen positions and plays the matches; the test watches what a player sees.
#include "app/PrintAnalyticsOutbox.h"
#include "base_module/storage/Storage.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "game/data/LevelData.h"
#include "game/game/GameController.h"
#include "game/user/UserData.h"
#include "game/windows/GameWindow.h"
#include "game/windows/WindowType.h"
#include "tests/game/windows/GameRunFixture.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace engine;
using namespace game;

namespace {

using game::testing::GameRun;

constexpr int kMatchFrames = 30000;  // 600 game seconds: far beyond any level

}  // namespace

TEST(WholeRun, ThroughTheScreensByClicks) {
    engine::testing::TempDir data;
    std::int32_t finishedLives = -100;
    {
        GameRun run(data.path());
        EXPECT_EQ(run.Stack(), std::vector<int>{WindowType::License});
        EXPECT_EQ(UserData::Current()->CurrentLevel(), 1);

        // Accept: the game screen opens over the hidden lobby and starts level 1 under the loading popup.
        ASSERT_TRUE(run.StepUntil([&] { return run.Layers() == "Lobby- Game+"; }, 200));
        EXPECT_TRUE(base_module::Storage::LicenseAgreementWasShown());
        EXPECT_TRUE(run.Find("Game/LoadingPopup")->activeSelf());
        auto* controller = run.runtime->scenes().FindComponent<GameController>(true);
        ASSERT_NE(controller, nullptr);
        controller->onGameFinished.Subscribe([&](std::int32_t lives) { finishedLives = lives; });
        ASSERT_TRUE(run.StepUntil([&] { return !run.Find("Game/LoadingPopup")->activeSelf(); }, 500));
        EXPECT_EQ(controller->CurrentLevel().number, 1);
        EXPECT_EQ(run.Find("Game/LevelNumber")->GetComponentInChildren<engine::Text>()->text(), "1");

        // Pause freezes the match; continue lets it go on.
        run.player.botPlays = false;
        run.runtime->Step();
        run.Click(run.Find("Game/PauseButton"));
        EXPECT_EQ(Time::Scale(), 0.0f);
        EXPECT_TRUE(run.Find("Game/PausePopup")->activeSelf());
        const double frozenAt = run.runtime->time().gameTime;
        for (int i = 0; i < 50; ++i) run.runtime->Step();
        EXPECT_EQ(run.runtime->time().gameTime, frozenAt);
        run.Click(run.Find("Game/PausePopup/Panel/ContinueButton"));
        EXPECT_EQ(Time::Scale(), 1.0f);
        EXPECT_FALSE(run.Find("Game/PausePopup")->activeSelf());
        run.player.botPlays = true;

        // The match ends in the result screen with the stars for the lives left.
        ASSERT_TRUE(run.StepUntil([&] { return run.Layers() == "Lobby- Result+"; }, kMatchFrames));
        ASSERT_GT(finishedLives, 0) << "the bot lost level 1";
        const int stars = GameWindow::StarsForLives(finishedLives);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(run.Find("Result/Stars/Star" + std::to_string(i))->GetComponent<engine::Toggle>()->isOn(),
                      i < stars);
        EXPECT_TRUE(run.Find("Result/WinContainer")->activeSelf());

        // Next: level 2, stored, started by a fresh game screen.
        ASSERT_TRUE(run.StepUntil([&] { return run.Layers() == "Lobby- Game+"; }, 200));
        EXPECT_EQ(UserData::Current()->CurrentLevel(), 2);
        ASSERT_TRUE(run.StepUntil([&] { return controller->CurrentLevel().number == 2; }, 500));

        // The second match ends too: one result screen, whatever its outcome; retry keeps the level.
        finishedLives = -100;
        ASSERT_TRUE(run.StepUntil([&] { return run.Layers() == "Lobby- Result+"; }, kMatchFrames));
        const bool won = finishedLives > 0;
        run.player.botPlays = false;
        run.SkipStars();
        run.Click(run.Find(won ? "Result/WinContainer/NextButton" : "Result/LoseContainer/RetryButton"));
        if (won) {
            EXPECT_EQ(UserData::Current()->CurrentLevel(), 3);
        } else {
            EXPECT_EQ(UserData::Current()->CurrentLevel(), 2);
        }
        EXPECT_EQ(run.Layers(), "Lobby- Game+");
    }

    // Each finished level sent its progress events once.
    std::ostringstream outbox, errors;
    app::PrintAnalyticsOutbox(data.path(), outbox, errors);
    const std::string events = outbox.str();
    auto count = [&](const std::string& text) {
        int n = 0;
        for (auto at = events.find(text); at != std::string::npos; at = events.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\"progress_level_passed_1\""), 1) << events;
    EXPECT_EQ(count("\"progress_level_passed_2\""), 1) << events;
    EXPECT_EQ(count("\"progress_level_passed\""), 2) << events;

    // The same data directory starts in the lobby; the back key there quits (one window, canExit).
    GameRun again(data.path());
    EXPECT_EQ(again.Stack(), std::vector<int>{WindowType::Lobby});
    again.player.botPlays = false;
    again.player.scripted.BackKey(Time::FrameCount());
    again.runtime->Step();
    EXPECT_TRUE(again.runtime->quitRequested());
}
