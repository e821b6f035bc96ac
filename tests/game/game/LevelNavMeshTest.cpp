// The level scenes ship with baked navmeshes: each is current (a level load takes it and
// builds nothing), and it is the mesh a build of the scene's sources makes today, so an
// edited level or navmesh build cannot ship a stale mesh unseen.
#include "engine/navigation/NavigationWorld.h"
#include "game/RegisterGameTypes.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
        SCOPED_TRACE(level + ": bake it again with `sheep --bake-navmesh " + level + "`");
        engine::testing::TestRuntime rt;
        std::string error;
        ASSERT_TRUE(rt.runtime().scenes().LoadSceneNow(level, &error)) << error;
        const auto& nav = rt.runtime().Service<engine::NavigationWorld>();
        EXPECT_EQ(nav.stats().bakedLoads, 1);
        EXPECT_EQ(nav.stats().builds, 0);

        std::ifstream in(engine::testing::AssetRoot() / engine::NavigationWorld::BakedNavMeshPath(level),
                         std::ios::binary);
        std::stringstream file;
        file << in.rdbuf();
        const auto shipped = engine::BakedNavMesh::Decode(file.str(), error);
        ASSERT_TRUE(shipped) << error;
        const auto fresh = rt.runtime().Service<engine::NavigationWorld>().Bake(error);
        ASSERT_TRUE(fresh) << error;
        EXPECT_EQ(fresh->sourceHash, shipped->sourceHash);
#if defined(__x86_64__)
        // Baked on x86_64; elsewhere the build's float arithmetic may differ in the last bits.
        EXPECT_TRUE(fresh->tile == shipped->tile) << "the navmesh build changed since the bake";
#endif
    }
}

}  // namespace
