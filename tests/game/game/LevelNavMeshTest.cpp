// The level scenes ship with baked navmeshes: each is current (a level load takes it and
// builds nothing), and it is the mesh a build of the scene's sources makes today, so an
// edited level or navmesh build cannot ship a stale mesh unseen.
#include "engine/navigation/NavigationWorld.h"
#include "game/RegisterGameTypes.h"
#include "tests/support/ShippedNavMesh.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>


namespace {

std::vector<std::string> LevelScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(engine::testing::AssetRoot() / "scenes")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && stem.rfind("Level-", 0) == 0) names.push_back(stem);
    }
    return names;
}

TEST(LevelNavMesh, EveryLevelLoadsItsCurrentBakedMesh) {
    game::RegisterGameTypes();
    const std::vector<std::string> levels = LevelScenes();
    ASSERT_GE(levels.size(), 10u);
    for (const std::string& level : levels) {
        engine::testing::TestRuntime rt;
        const engine::Result<> loaded = rt.scenes().LoadSceneNow(level);
        ASSERT_TRUE(loaded) << loaded.error();
        engine::testing::ExpectCurrentBakedNavMesh(rt.runtime(), level);
    }
}

}  // namespace
