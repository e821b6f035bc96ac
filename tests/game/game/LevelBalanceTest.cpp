// The shipped levels as the bot plays them: a few seeds per level, one test case per
// level so they run side by side. The 40-seed table that the curve is tuned on is
// scripts/balance; these bounds are loose enough for the seeds' spread and catch a
// level that stalls, one the bot can no longer win early on, or a last level gone easy.
#include "base_module/pool/ObjectsPool.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "game/bot/Bot.h"
#include "game/data/LevelData.h"
#include "game/data/Levels.h"
#include "game/game/GameController.h"
#include "tests/game/game/MatchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>

using namespace game;
using game::testing::MatchFixture;

namespace {

// The match runner's limit (400 game seconds); a bot match takes under 60.
constexpr int kMatchFrames = 20000;
constexpr std::uint32_t kSeeds[] = {1, 2, 3};

struct Expected {
    int level;
    int leastWins, mostWins;  ///< of the three seeds
};

// From the 40-seed table: level 1 is never lost, 2 to 5 win more than 0.9 of their
// runs, 6 to 8 from 0.9 down to 0.65, 9 about 0.6 and 10 about 0.3.
constexpr Expected kLevels[] = {{1, 3, 3}, {2, 2, 3}, {3, 2, 3}, {4, 2, 3}, {5, 2, 3},
                                {6, 1, 3}, {7, 1, 3}, {8, 1, 3}, {9, 0, 3}, {10, 0, 2}};

void PrintTo(const Expected& expected, std::ostream* out) { *out << "level " << expected.level; }

class LevelBalance : public ::testing::TestWithParam<Expected> {};

TEST_P(LevelBalance, BotMatchesEndWithinTheLevelsBounds) {
    const Expected expected = GetParam();
    int wins = 0;
    for (std::uint32_t seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        MatchFixture f(MatchFixture::Kind::Shipped, {}, seed);
        ASSERT_NE(f.controller, nullptr);
        engine::Random::InitState(seed);  // over the entry's fixed seed, as --seed does
        Bot bot(seed);
        bot.Attach(*f.controller);
        engine::InputSystem::Of(f.runtime()).SetSource(&bot);
        f.Start(expected.level);
        ASSERT_TRUE(f.FramesUntil([&] { return f.finished > 0; }, kMatchFrames)) << "the match never ends";
        EXPECT_EQ(f.controller->CurrentLevel().number, expected.level);
        if (f.finishedLives > 0) ++wins;
    }
    EXPECT_GE(wins, expected.leastWins) << "won " << wins << " of 3";
    EXPECT_LE(wins, expected.mostWins) << "won " << wins << " of 3";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelBalance, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<Expected>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// A pool smaller than a level's count of its kind hands a copy out again within the
// level, and the match then counts that enemy twice toward maxAnimalsAtOnce.
TEST(LevelBalanceData, EveryPoolHoldsTheLargestCountOfItsKind) {
    MatchFixture f(MatchFixture::Kind::Shipped);
    ASSERT_NE(f.controller, nullptr);
    ASSERT_NE(f.controller->levels, nullptr);
    std::map<ObjectsType, std::int32_t> largest;
    for (const LevelData& level : f.controller->levels->levelsData)
        for (const AnimalsSpawn& spawn : level.animalSpawns)
            largest[spawn.type] = std::max(largest[spawn.type], spawn.count);
    const base_module::ObjectsPool* pool = base_module::ObjectsPool::Current();
    ASSERT_NE(pool, nullptr);
    for (const auto& [kind, count] : largest) {
        const auto id = static_cast<std::int32_t>(kind);
        const auto it =
            std::find_if(pool->Pools.begin(), pool->Pools.end(), [id](const auto& p) { return p.id == id; });
        ASSERT_NE(it, pool->Pools.end()) << ObjectsTypeName(kind) << " has no pool";
        EXPECT_GE(it->size, count) << ObjectsTypeName(kind);
    }
}

}  // namespace
