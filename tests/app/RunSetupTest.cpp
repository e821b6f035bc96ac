/*
 * Takes RunSetup through the stages of a run: Open builds it from options and a data directory,
 * ConnectInput chooses where events come from, stepping plays frames, and SaveRecording writes
 * what was recorded. Recordings link the tests, since a file made by WriteReplay or by an earlier
 * run goes back in through options.replay. The checks cover the choice of input, the frame limit,
 * the seed, the failures on unreadable files, and a replay that ends in the same state hash as its
 * run.
 */
#include "app/RunSetup.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/game/GameController.h"
#include "game/windows/GameScreenStart.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace app {
namespace {

using engine::testing::TempDir;

// A one-frame recording of a press at `x`, as --record writes it.
std::filesystem::path WriteReplay(const std::filesystem::path& file, float x) {
    engine::ScriptedInput script;
    script.PointerDown(0, {x, 10});
    engine::RecordingInput recorder(&script);
    std::vector<engine::InputEvent> events;
    // Polling is what records: the recorder takes the script's events for frame 0 and keeps them
    // for Save.
    recorder.Poll(0, events);
    const engine::Result<> saved = recorder.Save(file, 1);
    EXPECT_TRUE(saved) << saved.error();
    return file;
}

// Where the first frame's press came from, and what a recording of the run holds.
TEST(RunSetup, ConnectsTheBotElseTheReplayElseThePlayerBehindTheRecorder) {
    constexpr float kPlayer = 100, kBot = 200, kReplayed = 300;
    struct Case {
        const char* name;
        bool bot, replay, record;
        float pressedAt;
        std::int64_t frameLimit;  ///< with --frames 5
    };
    // The replay case expects a limit of 1 although --frames asks for 5, because the recording is
    // one frame long. Bot and replay are not combined here; the options parser refuses that pair.
    const Case cases[] = {
        {"player", false, false, false, kPlayer, 5},  {"bot", true, false, false, kBot, 5},
        {"replay", false, true, false, kReplayed, 1}, {"recorded player", false, false, true, kPlayer, 5},
        {"recorded bot", true, false, true, kBot, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Options options;
        options.frames = 5;
        options.bot = c.bot;
        if (c.replay) options.replay = WriteReplay(dir.path() / "in.rec", kReplayed).string();
        if (c.record) options.record = (dir.path() / "out.rec").string();
        auto setup = RunSetup::Open(options, dir.path() / "data", {});
        ASSERT_TRUE(setup);
        // Both sources are offered in every case and press at different x positions, so the
        // position seen later tells which one was connected.
        engine::ScriptedInput bot, player;
        bot.PointerDown(0, {kBot, 10});
        player.PointerDown(0, {kPlayer, 10});
        setup->ConnectInput(&bot, &player);
        EXPECT_EQ(setup->FrameLimit(-1), c.frameLimit);

        // Two steps are played whatever the limit says. For the replay this goes one frame past
        // its end, and the pointer must still be down at 300.
        setup->runtime().Step();
        setup->runtime().Step();
        const engine::InputState& state = engine::InputSystem::Of(setup->runtime()).state();
        EXPECT_TRUE(state.pointerIsDown);
        EXPECT_EQ(state.pointerPosition.x, c.pressedAt);
        ASSERT_TRUE(setup->SaveRecording());
        if (!c.record) continue;
        auto recorded = engine::ReplayInput::Load(options.record);
        ASSERT_TRUE(recorded) << recorded.error();
        // Counts the frames that were stepped, 2, not the 5 allowed by --frames.
        EXPECT_EQ(recorded->frameCount(), 2);
        std::vector<engine::InputEvent> events;
        // The recorder sits behind the chosen source, so frame 0 holds the bot's press when the
        // bot plays and the player's otherwise.
        recorded->Poll(0, events);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].position.x, c.pressedAt);
    }
}

// A run on the real clock replays on the fixed step as it ran: its frames' times are in
// its recording.
TEST(RunSetup, RealClockRunReplaysWithItsFrameTimes) {
    game::RegisterGameTypes();
    TempDir dir;
    Options options;
    options.level = 1;  // a match plays: the sheep, the animals and their physics move with time
    options.record = (dir.path() / "run.rec").string();
    const auto startMatch = [](RunSetup& setup) {
        auto* controller = setup.runtime().scenes().FindComponent<game::GameController>();
        ASSERT_TRUE(controller);
        game::GameScreenStart::Open(*controller);
    };
    std::uint64_t recordedHash = 0;
    {
        // The block ends this run before the replay is opened, and only the hash and the saved
        // file outlive it.
        auto setup = RunSetup::Open(options, dir.path() / "recorded", {.realClock = true});
        ASSERT_TRUE(setup);
        setup->ConnectInput(nullptr, nullptr);
        ASSERT_TRUE(setup->LoadScene("GameScene"));
        startMatch(*setup);
        for (int frame = 0; frame < 60; ++frame) {
            // Sleeps 1 to 7 ms in turn: frame 0 waits 1, frame 6 waits 7, frame 7 waits 1 again.
            // The frames get uneven times, which a replay cannot match unless it takes them from
            // the recording.
            std::this_thread::sleep_for(std::chrono::milliseconds(1 + frame % 7));
            setup->Step();
        }
        ASSERT_TRUE(setup->SaveRecording());
        recordedHash = setup->runtime().StateHash();
    }
    // The same level and scene, but a data directory of its own and no real clock, so the timing
    // has to come from the file.
    Options replay;
    replay.level = 1;
    replay.replay = options.record;
    auto setup = RunSetup::Open(replay, dir.path() / "replayed", {});
    ASSERT_TRUE(setup);
    setup->ConnectInput(nullptr, nullptr);
    ASSERT_TRUE(setup->LoadScene("GameScene"));
    startMatch(*setup);
    while (setup->runtime().time().frameCount < setup->FrameLimit(-1)) setup->Step();
    // The hash was taken after the last recorded frame, so the loop above must stop at exactly
    // that frame for the two to be equal.
    EXPECT_EQ(setup->runtime().StateHash(), recordedHash);
}

TEST(RunSetup, SeedIsTheGivenOneElseTheModesDefault) {
    TempDir dir;
    Options options;
    EXPECT_EQ(RunSetup::Open(options, dir.path(), {.defaultSeed = 9})->seed(), 9u);
    // Zero is a valid seed: seedGiven decides, not the value, so the default of 9 must not replace
    // it.
    options.seed = 0;
    options.seedGiven = true;
    EXPECT_EQ(RunSetup::Open(options, dir.path(), {.defaultSeed = 9})->seed(), 0u);
}

TEST(RunSetup, UnreadableFilesFailTheRun) {
    TempDir dir;
    Options options;
    options.replay = (dir.path() / "missing.rec").string();
    EXPECT_FALSE(RunSetup::Open(options, dir.path(), {}));

    options.replay.clear();
    // An output path that cannot be written does not stop Open; the error shows when SaveRecording
    // tries to write the file.
    options.record = (dir.path() / "no/such/dir/out.rec").string();
    auto setup = RunSetup::Open(options, dir.path(), {});
    ASSERT_TRUE(setup);
    setup->ConnectInput(nullptr, nullptr);
    setup->runtime().Step();
    EXPECT_FALSE(setup->SaveRecording());
}

// The program reads the replay before it makes the data directory; the run plays what
// was read, and does not read the file again (it may be gone, or a pipe read once).
TEST(RunSetup, PlaysTheReplayReadBeforeIt) {
    TempDir dir;
    Options options;
    options.replay = WriteReplay(dir.path() / "in.rec", 300).string();
    // The result has two layers: the outer one fails on a read error, the inner optional is empty
    // when there is no replay. Both are checked before the double dereference below.
    const engine::Result<std::optional<engine::ReplayInput>> read = RunSetup::ReadReplay(options);
    ASSERT_TRUE(read) << read.error();
    ASSERT_TRUE(*read);
    // With the file gone, opening the replay by its path would fail as in the test above, so
    // success proves that the parsed copy is used.
    std::filesystem::remove(options.replay);
    // A plain pointer into read, which therefore has to outlive the setup; being declared first,
    // it is destroyed last.
    options.replayRead = &**read;
    auto setup = RunSetup::Open(options, dir.path() / "data", {});
    ASSERT_TRUE(setup);
    EXPECT_TRUE(setup->replaying());
    EXPECT_EQ(setup->FrameLimit(-1), 1);
}

}  // namespace
}  // namespace app
