// The screens' sounds through the real "GameScene": the lobby's loop until a game screen
// opens and the match loop while one is open, and a click from the buttons of every
// screen opened since the start.
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/game/windows/GameRunFixture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::testing::RecordingAudioBackend;
using game::testing::GameRun;

long Clicks(const RecordingAudioBackend& backend) {
    return std::count(backend.played.begin(), backend.played.end(), "click.wav");
}

TEST(ScreenSounds, MusicFollowsTheScreensAndOpenedScreensClick) {
    engine::testing::TempDir data;
    GameRun run(data.path());
    run.player.botPlays = false;
    auto& backend = RecordingAudioBackend::InstallInto(engine::Audio::Of(*run.runtime));
    run.Step();
    EXPECT_EQ(backend.Looping(), "music_lobby.wav");

    run.Click(run.Find("License/AcceptToggle"));
    EXPECT_EQ(Clicks(backend), 1) << "the licence, open from the start, clicks";
    run.Click(run.Find("License/PlayButton"));
    ASSERT_TRUE(run.StepUntil([&] { return run.Find("Game/PauseButton") != nullptr; }, 200));
    EXPECT_EQ(backend.Looping(), "music_match.wav");

    run.Click(run.Find("Game/PauseButton"));
    EXPECT_EQ(Clicks(backend), 3) << "the game screen, opened later, clicks too";
}

}  // namespace
