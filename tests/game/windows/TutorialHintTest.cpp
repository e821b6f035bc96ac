// The first match's hint in the real "GameScene": up at the start of the first level,
// gone for good after the first dash, its line back for a moment after a release that
// moved nothing, and out of the way while the stick is held or the game is paused.
#include "base_module/storage/Storage.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/game/GameController.h"
#include "game/player/PlayerController.h"
#include "game/tools/Joystick.h"
#include "game/windows/TutorialHint.h"
#include "tests/game/windows/GameRunFixture.h"
#include "tests/game/windows/ScreenFixture.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>

using namespace game;
using engine::Time;
using game::testing::GameRun;

namespace {

constexpr int kFramesPerSecond = 50;  // the fixed headless frame of 0.02 s

engine::SceneObject* Hint(const GameRun& run) { return run.Find("Game/TutorialHint"); }
bool HintShown(const GameRun& run) { return Hint(run) && Hint(run)->activeInHierarchy(); }
bool FingerShown(const GameRun& run) { return HintShown(run) && run.Find("Game/TutorialHint/Finger")->activeSelf(); }
bool TextShown(const GameRun& run) { return HintShown(run) && Hint(run)->GetComponent<TutorialHint>()->TextShown(); }

// From the start of the run until the loading popup of the first match is gone.
bool StartMatch(GameRun& run) {
    return run.StepUntil([&] { return run.Find("Game/LoadingPopup") && !run.Find("Game/LoadingPopup")->activeSelf(); },
                         700);
}

// A run past the licence, its first match started, the bot resting.
struct FirstMatch {
    engine::testing::TempDir data;
    std::unique_ptr<GameRun> run;

    FirstMatch() {
        {
            GameRun first(data.path());
            base_module::Storage::SetLicenseAgreementWasShown(true);
        }
        run = std::make_unique<GameRun>(data.path());
        run->player.botPlays = false;
        run->Step();
        run->Click(run->Find("Lobby/PlayButton"));
        EXPECT_TRUE(StartMatch(*run));
    }
};

constexpr glm::vec2 kPress{360, 1000};  // open arena, clear of the HUD

}  // namespace

TEST(TutorialHint, ShowsOnTheFirstMatchUntilTheFirstDashAndNeverAgain) {
    engine::testing::TempDir data;
    {
        GameRun run(data.path());  // the bot accepts the licence and plays level 1
        ASSERT_TRUE(StartMatch(run));
        EXPECT_TRUE(FingerShown(run));
        EXPECT_TRUE(TextShown(run));
        EXPECT_FALSE(base_module::Storage::TutorialDone());

        auto* sheep = run.runtime->scenes().FindComponent<GameController>(true)->player.Get();
        ASSERT_TRUE(run.StepUntil([&] { return sheep->CanDamage(); }, 60 * kFramesPerSecond)) << "the bot never dashed";
        run.Step();
        EXPECT_FALSE(HintShown(run));
        EXPECT_TRUE(base_module::Storage::TutorialDone());
    }
    GameRun second(data.path());
    ASSERT_TRUE(StartMatch(second));
    for (int frame = 0; frame < 5 * kFramesPerSecond; ++frame) {
        ASSERT_FALSE(HintShown(second)) << "frame " << frame;
        second.Step();
    }
}

TEST(TutorialHint, AReleaseInsideTheDeadZoneShowsTheLineForAMoment) {
    struct Case {
        const char* release;
        glm::vec2 offset;  ///< pixels from the press
    };
    const Case cases[] = {{"a tap", {0, 0}}, {"a wobble inside the dead zone", {6, -4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        FirstMatch m;
        auto& input = m.run->player.scripted;
        input.PointerDown(Time::FrameCount(), kPress);
        m.run->Step();
        EXPECT_FALSE(FingerShown(*m.run)) << "the ghost steps aside while the stick is held";
        EXPECT_FALSE(TextShown(*m.run));
        input.PointerMove(Time::FrameCount(), kPress + c.offset);
        m.run->Step(3);
        input.PointerUp(Time::FrameCount(), kPress + c.offset);
        m.run->Step();
        EXPECT_TRUE(FingerShown(*m.run));
        EXPECT_TRUE(TextShown(*m.run));
        m.run->Step(3 * kFramesPerSecond);
        EXPECT_FALSE(TextShown(*m.run)) << "the line is only a reminder";
        EXPECT_TRUE(FingerShown(*m.run)) << "no dash yet: the ghost goes on";
        EXPECT_FALSE(base_module::Storage::TutorialDone());
    }
}

TEST(TutorialHint, HidesWhilePausedAndLetsPressesThrough) {
    FirstMatch m;
    m.run->Click(m.run->Find("Game/PauseButton"));
    ASSERT_EQ(Time::Scale(), 0.0f);
    m.run->Step();
    EXPECT_FALSE(FingerShown(*m.run));
    EXPECT_FALSE(TextShown(*m.run));
    m.run->Click(m.run->Find("Game/PausePopup/Panel/ContinueButton"));
    m.run->Step();
    EXPECT_TRUE(FingerShown(*m.run));

    // A press right on the ghost finger reaches the stick.
    const glm::vec2 onFinger = game::testing::ScreenFixture::ScreenCentre(*m.run->Find("Game/TutorialHint/Finger"));
    auto* stick = m.run->runtime->scenes().FindComponent<GameController>(true)->player->joystick.Get();
    m.run->player.scripted.PointerDown(Time::FrameCount(), onFinger);
    m.run->Step();
    EXPECT_TRUE(stick->Visible());
}
