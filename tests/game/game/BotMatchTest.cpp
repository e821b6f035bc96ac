/*
 * Plays whole matches on the shipped setup with a Bot as the input source, so spawning, fighting
 * and finishing run together. Each test attaches the bot to the controller and installs the source
 * before Start, then steps frames until the match finishes. Two of them sample the controller's
 * counts on the way; the last records the bot's input and feeds it to a second runtime, which must
 * reach the same state hash.
 */
#include "engine/core/Runtime.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "game/bot/Bot.h"
#include "game/data/LevelData.h"
#include "game/enemies/Enemy.h"
#include "game/game/GameController.h"
#include "tests/game/game/MatchFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace game;
using game::testing::MatchFixture;

namespace {

// Level 1 as shipped: three wolves, one at a time. Long enough for any bot match.
constexpr int kMatchFrames = 20000;

}  // namespace

TEST(BotMatch, BotWinsLevelOneWithinTheLimitAndQuota) {
    MatchFixture f(MatchFixture::Kind::Shipped);
    ASSERT_NE(f.controller, nullptr);
    Bot bot(MatchFixture::kSeed);
    bot.Attach(*f.controller);
    engine::InputSystem::Of(f.runtime()).SetSource(&bot);
    f.Start(1);
    const LevelData& level = f.controller->CurrentLevel();
    int mostAlive = 0;
    ASSERT_TRUE(f.FramesUntil(
        [&] {
            mostAlive = std::max(mostAlive, f.controller->AliveCount());
            return f.finished > 0;
        },
        kMatchFrames));
    EXPECT_GT(f.finishedLives, 0) << "the bot lost level 1";
    EXPECT_LE(mostAlive, level.maxAnimalsAtOnce);
    // Enemies() still lists the dead, so at the finish its size is the number released over the
    // whole match, not the number alive.
    EXPECT_EQ(f.controller->Enemies().size(), static_cast<std::size_t>(level.MaxEnemiesCount()));
    for (const AnimalsSpawn& spawn : level.animalSpawns) EXPECT_EQ(f.controller->PendingCount(spawn.type), 0);
}

TEST(BotMatch, SpawnerKeepsToTheLimitAndReleasesTheWholeQuota) {
    MatchFixture f(MatchFixture::Kind::Shipped);
    ASSERT_NE(f.controller, nullptr);
    f.UseLevels({{2, 2, {{ObjectsType::Wolf, 3}, {ObjectsType::Fox, 2}}}});
    Bot bot(7);
    bot.Attach(*f.controller);
    engine::InputSystem::Of(f.runtime()).SetSource(&bot);
    f.Start(2);
    int mostAlive = 0;
    std::size_t lastReleased = 0;
    bool twoInOneTick = false;
    ASSERT_TRUE(f.FramesUntil(
        [&] {
            mostAlive = std::max(mostAlive, f.controller->AliveCount());
            // With one release seen so far, a size of 2 passes (2 > 1 + 1 is false) while 3 sets
            // the flag, which then stays set.
            twoInOneTick |= f.controller->Enemies().size() > lastReleased + 1;
            lastReleased = f.controller->Enemies().size();
            return f.finished > 0;
        },
        kMatchFrames));
    EXPECT_LE(mostAlive, 2);
    EXPECT_EQ(mostAlive, 2);  // the limit is reached, not just kept
    EXPECT_FALSE(twoInOneTick);
    // A lost match can end before all 3 + 2 animals are out, so the exact count applies to a win
    // and the ceiling below to both outcomes.
    if (f.finishedLives > 0) {
        EXPECT_EQ(f.controller->Enemies().size(), 5u);
    }
    EXPECT_LE(f.controller->Enemies().size(), 5u);
}

TEST(BotMatch, RecordedBotMatchReplaysToTheSameState) {
    engine::testing::TempDir dir;
    const auto file = dir.path() / "match.rec";
    std::uint64_t recordedHash = 0;
    std::int64_t frames = 0;
    {
        MatchFixture f(MatchFixture::Kind::Shipped);
        ASSERT_NE(f.controller, nullptr);
        Bot bot(MatchFixture::kSeed);
        bot.Attach(*f.controller);
        engine::RecordingInput recorder(&bot);
        engine::InputSystem::Of(f.runtime()).SetSource(&recorder);
        f.Start(1);
        ASSERT_TRUE(f.FramesUntil([&] { return f.finished > 0; }, kMatchFrames));
        EXPECT_GT(recorder.eventCount(), 0u);
        // Hashes can be compared only at the same frame, so the replay runs up to exactly this
        // count.
        frames = f.runtime().time().frameCount;
        const engine::Result<> saved = recorder.Save(file, frames);
        ASSERT_TRUE(saved) << saved.error();
        recordedHash = f.runtime().StateHash();
    }
    engine::Result<engine::ReplayInput> replay = engine::ReplayInput::Load(file);
    ASSERT_TRUE(replay) << replay.error();
    MatchFixture g(MatchFixture::Kind::Shipped);
    ASSERT_NE(g.controller, nullptr);
    // The source points into replay, which must outlive g; declared earlier, it is destroyed
    // later.
    engine::InputSystem::Of(g.runtime()).SetSource(&*replay);
    g.Start(1);
    while (g.runtime().time().frameCount < frames) g.Frames(1);
    EXPECT_EQ(g.finished, 1);
    EXPECT_EQ(g.runtime().StateHash(), recordedHash);
}
