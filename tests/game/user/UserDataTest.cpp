#include "base_module/storage/Storage.h"
#include "engine/platform/SettingsStore.h"
#include "game/user/UserData.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::testing::TempDir;
using engine::testing::TestRuntime;

TEST(UserData, FreshInstallStartsAtLevelOneWithNoCoins) {
    TestRuntime rt;
    EXPECT_EQ(UserData::Instance().CurrentLevel(), 1);
    EXPECT_EQ(UserData::Instance().Coins(), 0);
    EXPECT_EQ(&UserData::Instance(), &UserData::Instance());
}

TEST(UserData, LevelSurvivesARestart) {
    TempDir dir;
    engine::RuntimeConfig config;
    config.dataDir = dir.path();
    {
        TestRuntime rt(config);
        UserData::Instance().SetCurrentLevel(2);
        UserData::Instance().SetCoins(-5);  // no range is enforced
    }
    TestRuntime rt(config);
    EXPECT_EQ(UserData::Instance().CurrentLevel(), 2);
    EXPECT_EQ(UserData::Instance().Coins(), -5);
}

TEST(UserData, EverySetSavesThenRaisesItsType) {
    TestRuntime rt;
    UserData& user = UserData::Instance();
    user.SetCoins(1);  // no subscriber: nothing raised, nothing fails
    std::vector<std::pair<UserData::Type, std::int32_t>> seen;  // type, level then on disk
    user.UserDataChanged.Subscribe([&](UserData::Type type) {
        seen.emplace_back(type, engine::SettingsStore(rt.dataDir()).GetInt("current_level", -1));
    });
    user.SetCurrentLevel(3);
    user.SetCurrentLevel(3);
    user.SetCoins(1);
    using T = UserData::Type;
    EXPECT_EQ(seen, (std::vector<std::pair<T, std::int32_t>>{{T::CurrentLevel, 3}, {T::CurrentLevel, 3}, {T::Coins, 3}}));
}

TEST(UserData, SecondObjectSharesValuesButNotTheEvent) {
    TestRuntime rt;
    int raised = 0;
    UserData::Instance().UserDataChanged.Subscribe([&](UserData::Type) { ++raised; });
    UserData other;
    other.SetCurrentLevel(4);
    EXPECT_EQ(UserData::Instance().CurrentLevel(), 4);
    EXPECT_EQ(raised, 0);
}

TEST(UserData, ClearedStoreReadsDefaultsAgain) {
    TestRuntime rt;
    UserData::Instance().SetCurrentLevel(6);
    UserData::Instance().SetCoins(30);
    base_module::Storage::Clear();
    EXPECT_EQ(UserData::Instance().CurrentLevel(), 1);
    EXPECT_EQ(UserData::Instance().Coins(), 0);
}

}  // namespace
}  // namespace game
