/*
 * Checks how level, coins and best stars reach the persistent store through UserData and come back
 * from it. Each test has a TestRuntime alive before it touches UserData or Storage. The restart
 * tests end one runtime and start a second on the same data directory, so only what was saved can
 * carry over. Other tests read or write the store directly, to pin its key names and the treatment
 * of values that lie outside the normal range.
 */
#include "base_module/storage/Storage.h"
#include "engine/store/SettingsStore.h"
#include "game/user/UserData.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::testing::TempDir;
using engine::testing::TestRuntime;

TEST(UserData, FreshInstallStartsAtLevelOneWithNoCoins) {
    TestRuntime rt;
    EXPECT_EQ(UserData::Current()->CurrentLevel(), 1);
    EXPECT_EQ(UserData::Current()->Coins(), 0);
    EXPECT_EQ(UserData::Current(), UserData::Current());
}

TEST(UserData, LevelSurvivesARestart) {
    // Declared first and so destroyed last: the directory outlives both runtimes that use it.
    TempDir dir;
    engine::RuntimeConfig config;
    config.dataDir = dir.path();
    {
        // The inner scope ends this runtime before the next one opens the same directory, as a
        // restart would.
        TestRuntime rt(config);
        UserData::Current()->SetCurrentLevel(2);
        UserData::Current()->SetCoins(-5);  // no range is enforced
    }
    TestRuntime rt(config);
    EXPECT_EQ(UserData::Current()->CurrentLevel(), 2);
    EXPECT_EQ(UserData::Current()->Coins(), -5);
}

TEST(UserData, EverySetSavesThenRaisesItsType) {
    TestRuntime rt;
    UserData& user = *UserData::Current();
    user.SetCoins(1);                                           // no subscriber: nothing raised, nothing fails
    std::vector<std::pair<UserData::Type, std::int32_t>> seen;  // type, level then on disk
    user.UserDataChanged.Subscribe([&](UserData::Type type) {
        // A second store opened on the same directory sees what was saved, so the 3 proves that
        // the save comes before the raise. With the order reversed the first entry would hold the
        // default, -1.
        seen.emplace_back(type, engine::SettingsStore(rt.dataDir()).GetInt("current_level", -1));
    });
    user.SetCurrentLevel(3);
    user.SetCurrentLevel(3);
    // Coins are 1 already, and the level above was set to 3 twice: equal values still save and
    // raise. The three sets after subscribing therefore give three entries, the last pairing Coins
    // with the level 3.
    user.SetCoins(1);
    using T = UserData::Type;
    EXPECT_EQ(seen,
              (std::vector<std::pair<T, std::int32_t>>{{T::CurrentLevel, 3}, {T::CurrentLevel, 3}, {T::Coins, 3}}));
}

TEST(UserData, SecondObjectSharesValuesButNotTheEvent) {
    TestRuntime rt;
    int raised = 0;
    UserData::Current()->UserDataChanged.Subscribe([&](UserData::Type) { ++raised; });
    UserData other;
    // The write goes to the store both objects read, so Current() sees 4, while the handler hangs
    // on the event of Current() alone and stays silent.
    other.SetCurrentLevel(4);
    EXPECT_EQ(UserData::Current()->CurrentLevel(), 4);
    EXPECT_EQ(raised, 0);
}

TEST(UserData, BestStarsKeepTheRecordPerLevelNumberAcrossARestart) {
    TempDir dir;
    engine::RuntimeConfig config;
    config.dataDir = dir.path();
    {
        TestRuntime rt(config);
        UserData& user = *UserData::Current();
        EXPECT_EQ(user.BestStars(3), 0);  // never won
        EXPECT_TRUE(user.RecordStars(3, 2));
        EXPECT_FALSE(user.RecordStars(3, 1));  // worse: kept as it was
        EXPECT_FALSE(user.RecordStars(3, 2));  // equal: nothing written
        EXPECT_TRUE(user.RecordStars(12, 3));  // past the authored ten: its own key
        EXPECT_TRUE(user.RecordStars(7, 9));   // more than three: stored as three
    }
    engine::SettingsStore store(dir.path());  // the key names and values as stored
    EXPECT_EQ(store.GetInt("best_stars_3", -1), 2);
    EXPECT_EQ(store.GetInt("best_stars_12", -1), 3);
    EXPECT_EQ(store.GetInt("best_stars_7", -1), 3);
    TestRuntime rt(config);
    EXPECT_EQ(UserData::Current()->BestStars(3), 2);
    EXPECT_EQ(UserData::Current()->BestStars(2), 0);
}

TEST(UserData, BestStarsOutOfRangeInTheStoreReadWithinZeroToThree) {
    TestRuntime rt;
    // Written past RecordStars, which would have capped it, so the limits applied on reading are
    // what is tested.
    base_module::Storage::SetInt("best_stars_4", 7);
    base_module::Storage::SetInt("best_stars_5", -2);
    EXPECT_EQ(UserData::Current()->BestStars(4), 3);
    EXPECT_EQ(UserData::Current()->BestStars(5), 0);
    // One star beats the out-of-range -2, which reads as 0, so it counts as a new record.
    EXPECT_TRUE(UserData::Current()->RecordStars(5, 1));
}

TEST(UserData, ClearedStoreReadsDefaultsAgain) {
    TestRuntime rt;
    UserData::Current()->SetCurrentLevel(6);
    UserData::Current()->SetCoins(30);
    // Cleared beneath a live UserData: a copy kept in the object would still give 6 and 30.
    base_module::Storage::Clear();
    EXPECT_EQ(UserData::Current()->CurrentLevel(), 1);
    EXPECT_EQ(UserData::Current()->Coins(), 0);
}

TEST(UserData, TheHighestLevelReachedStaysWhenAnEarlierOneIsChosen) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> stored;  ///< SetCurrentLevel in order
        std::int32_t highest;
    };
    const Case cases[] = {
        {"fresh install", {}, 1},
        {"played on", {2, 3, 4}, 4},
        {"an earlier level chosen", {5, 2}, 5},
        {"a stored level of 0 or below", {-3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRuntime rt;
        // After {5, 2} the current level is 2 but the highest stays 5; -3 never lowers the highest
        // below 1.
        for (std::int32_t level : c.stored) UserData::Current()->SetCurrentLevel(level);
        EXPECT_EQ(UserData::Current()->HighestLevel(), c.highest);
    }
    TestRuntime older;  // a store from before the key: its stored level was reached
    // Written through Storage rather than SetCurrentLevel, so no highest level is recorded beside
    // it. HighestLevel() then has to count the current level itself, 7.
    base_module::Storage::SetInt(base_module::Storage::Keys::currentLevel, 7);
    EXPECT_EQ(UserData::Current()->HighestLevel(), 7);
}


}  // namespace
}  // namespace game
