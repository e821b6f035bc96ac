// The sounds of a won match through the real "GameScene", played by the screen bot: the
// fanfare as the last animal falls, well before the result's stars land with theirs,
// and no defeat.
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/windows/WindowType.h"
#include "tests/game/windows/GameRunFixture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::testing::RecordingAudioBackend;
using game::testing::GameRun;

TEST(MatchSounds, AWinSoundsItsFanfareApartFromTheStars) {
    engine::testing::TempDir data;
    GameRun run(data.path());
    auto& backend = RecordingAudioBackend::InstallInto(engine::Audio::Of(*run.runtime));
    std::size_t heardAtResult = 0;
    ASSERT_TRUE(run.StepUntil(
        [&] {
            heardAtResult = backend.played.size();
            return run.Top() && run.Top()->id == game::WindowType::Result;
        },
        3000));
    ASSERT_TRUE(run.Find("Result/WinContainer")->activeSelf()) << "the bot wins level 1";
    // An offset, not an iterator: the steps below add to the list.
    const auto atResult = static_cast<std::ptrdiff_t>(heardAtResult);
    const std::vector<std::string> match(backend.played.begin(), backend.played.begin() + atResult);
    ASSERT_EQ(std::count(match.begin(), match.end(), "victory.wav"), 1) << "the fanfare, once, before the result";
    run.Step(10);  // the stars land (the bot's tap lands them at once)
    const std::vector<std::string> result(backend.played.begin() + atResult, backend.played.end());
    EXPECT_TRUE(std::any_of(result.begin(), result.end(), [](const std::string& s) { return s.starts_with("star_"); }));
    EXPECT_EQ(std::count(result.begin(), result.end(), "victory.wav"), 0);
    EXPECT_EQ(std::count(backend.played.begin(), backend.played.end(), "defeat.wav"), 0);
}

}  // namespace
