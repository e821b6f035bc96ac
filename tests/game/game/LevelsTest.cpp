/*
 * Checks the level table in three ways: lookups on a small table built in code, the shipped table
 * loaded through the asset database, and JSON text handed straight to the record reader. The
 * lookup tests compare the runtime generator's state hash before and after a call, which shows how
 * many random draws it made. The reading tests separate values that are corrected with a warning
 * from those that refuse the whole record.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/RegisterGameTypes.h"
#include "game/data/Levels.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

using namespace game;

namespace {

// Level n gets number n, a cap of n and n wolves, so one value is enough to tell which entry a
// lookup returned.
Levels ThreeLevels() {
    Levels table;
    for (int n = 1; n <= 3; ++n) table.levelsData.push_back({n, n, {{ObjectsType::Wolf, n}}});
    return table;
}

}  // namespace

TEST(Levels, KnownNumberIsFoundWithoutADraw) {
    engine::testing::TestRuntime rt({.seed = 5});
    Levels table = ThreeLevels();
    table.levelsData.push_back({2, 9, {}});  // a second level 2: the first one wins
    // An equal hash after the lookup means no random number was used, so asking for a known level
    // cannot shift later draws.
    const auto before = rt.runtime().random().StateHash();
    LevelData level = table.GetLevel(2);
    EXPECT_EQ(level.number, 2);
    // The duplicate carries a cap of 9, so reading 2 here shows that the earlier entry was taken.
    EXPECT_EQ(level.maxAnimalsAtOnce, 2);
    EXPECT_EQ(rt.runtime().random().StateHash(), before);
    // The record is a copy: changing it leaves the table alone.
    level.number = 7;
    level.maxAnimalsAtOnce = 0;
    // Reaches into the spawn list as well, which would change the table if the copy shared its
    // vector.
    level.animalSpawns[0].DecreaseCount();
    EXPECT_EQ(table.levelsData[1].number, 2);
    EXPECT_EQ(table.levelsData[1].maxAnimalsAtOnce, 2);
    EXPECT_EQ(table.levelsData[1].animalSpawns[0].count, 2);
}

TEST(Levels, UnknownNumberDrawsOneLevelUniformly) {
    engine::testing::TestRuntime rt({.seed = 11});
    const Levels table = ThreeLevels();
    int seen[4] = {};
    for (int i = 0; i < 3000; ++i) {
        // Copying the generator lets the test predict the next draw without advancing the real
        // one.
        engine::RandomGenerator expected = rt.runtime().random();
        // The upper bound is exclusive, so the draw is an index from 0 to 2; index 2, for example,
        // holds level 3.
        const int drawn = expected.Range(0, 3) + 1;
        const LevelData level = table.GetLevel(4);
        ASSERT_EQ(level.number, drawn);  // exactly one draw, used as the index
        ASSERT_EQ(rt.runtime().random().StateHash(), expected.StateHash());
        ++seen[level.number];
    }
    // An even spread gives 1000 each with a standard deviation of about 26, so 120 is a wide
    // margin, and the fixed seed makes the result repeatable.
    for (int n = 1; n <= 3; ++n) EXPECT_NEAR(seen[n], 1000, 120) << "level " << n;
}

TEST(Levels, MaxEnemiesCountSumsTheCounts) {
    const LevelData mixed{1, 2, {{ObjectsType::Wolf, 3}, {ObjectsType::Bear, 1}}};
    const LevelData empty{2, 2, {}};
    EXPECT_EQ(mixed.MaxEnemiesCount(), 4);
    EXPECT_EQ(empty.MaxEnemiesCount(), 0);
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Twice 2147483647 is 4294967294, which would wrap to -2 in 32 bits.
    const LevelData huge{3, 2, {{ObjectsType::Wolf, kMax}, {ObjectsType::Fox, kMax}}};
    EXPECT_EQ(huge.MaxEnemiesCount(), kMax) << "the sum saturates instead of wrapping negative";
}

TEST(Levels, ShippedTableHoldsTenLevelsThatGrowHarder) {
    engine::testing::TestRuntime rt;
    game::RegisterGameTypes();
    auto loaded = engine::AssetDatabase::Of(rt.runtime()).Load<Levels>("data/Levels");
    ASSERT_TRUE(loaded) << loaded.error();
    const std::shared_ptr<const Levels> table = *loaded;
    ASSERT_EQ(table->levelsData.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        // Level n has to sit at index n - 1, so the order of the table is checked along with its
        // numbers.
        const LevelData& level = table->levelsData[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(level.number, n);
        EXPECT_GE(level.maxAnimalsAtOnce, 1);
        std::set<ObjectsType> kinds;
        for (const AnimalsSpawn& spawn : level.animalSpawns) {
            EXPECT_TRUE(kinds.insert(spawn.type).second) << "level " << n << " names a kind twice";
            EXPECT_NE(spawn.type, ObjectsType::HeadgehogNeedle);
        }
        if (n > 1) {
            // Equal totals pass; only a drop from the level before fails. Level 1 is skipped
            // because n - 2 would be -1.
            EXPECT_GE(level.MaxEnemiesCount(), table->levelsData[static_cast<std::size_t>(n - 2)].MaxEnemiesCount());
        }
    }
}

TEST(Levels, NegativeCountsReadAsZeroWithAWarningAndTheUpperBoundsHold) {
    game::RegisterGameTypes();
    engine::testing::TestRuntime rt;
    auto& assets = engine::AssetDatabase::Of(rt.runtime());
    const auto json = nlohmann::json::parse(R"({"type": "Levels", "levelsData": [
        {"number": 1, "maxAnimalsAtOnce": -2, "animalSpawns": [{"type": "Wolf", "count": -5}, {"type": "Fox", "count": 2}]}]})");
    std::vector<std::string> warnings;
    engine::ScopedLogCapture log;
    const auto table = assets.ReadRecord<Levels>("data/Levels.json", json, &warnings);
    ASSERT_TRUE(table) << table.error();
    const LevelData& level = (*table)->levelsData.at(0);
    EXPECT_EQ(level.maxAnimalsAtOnce, 0);
    EXPECT_EQ(level.animalSpawns.at(0).count, 0);
    EXPECT_EQ(level.animalSpawns.at(1).count, 2);
    // The order matters in this comparison: the spawn's warning comes before the cap's, although
    // the cap stands first in the JSON.
    const std::vector<std::string> expected = {
        "data/Levels.json: /levelsData/0/animalSpawns/0/count: count -5 is below 0; read as 0",
        "data/Levels.json: /levelsData/0/maxAnimalsAtOnce: maxAnimalsAtOnce -2 is below 0; read as 0"};
    EXPECT_EQ(warnings, expected);
    EXPECT_TRUE(log.Contains(expected[0], engine::LogLevel::Warning));

    // One above the limit: too large a count refuses the record, while a negative one is only
    // raised to 0.
    const auto tooMany = nlohmann::json::parse(R"({"type": "Levels", "levelsData": [
        {"number": 1, "maxAnimalsAtOnce": 1, "animalSpawns": [{"type": "Wolf", "count": 10001}]}]})");
    const auto refused = assets.ReadRecord<Levels>("data/Levels.json", tooMany);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("count 10001 is outside 0 to 10000"), std::string::npos) << refused.error();
}
