#pragma once
// ExpectCurrentBakedNavMesh: after a scene's load, that the load took its shipped baked
// navmesh and built nothing, and that the shipped mesh is the one a build of the scene's
// sources makes today, so a changed layout or navmesh build cannot ship unseen.
//
//   ASSERT_TRUE(rt.scenes().LoadSceneNow("Level-3"));
//   ExpectCurrentBakedNavMesh(rt.runtime(), "Level-3");
#include "engine/core/ReadFile.h"
#include "engine/navigation/NavigationWorld.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

inline void ExpectCurrentBakedNavMesh(Runtime& runtime, const std::string& sceneName) {
    SCOPED_TRACE(sceneName + ": bake it again with `sheep --bake-navmesh " + sceneName + "`");
    auto& nav = NavigationWorld::Of(runtime);
    EXPECT_EQ(nav.stats().bakedLoads, 1);
    EXPECT_EQ(nav.stats().builds, 0);

    const Result<std::string, FileReadError> file =
        ReadFile(AssetRoot() / NavigationWorld::BakedNavMeshPath(sceneName));
    ASSERT_TRUE(file) << file.error().Text();
    const Result<BakedNavMesh> shipped = BakedNavMesh::Decode(*file);
    ASSERT_TRUE(shipped) << shipped.error();
    const Result<BakedNavMesh> fresh = nav.Bake();
    ASSERT_TRUE(fresh) << fresh.error();
    EXPECT_EQ(fresh->sourceHash, shipped->sourceHash);
#if defined(__x86_64__)
    // Baked on x86_64; elsewhere the build's float arithmetic may differ in the last bits.
    EXPECT_TRUE(fresh->tile == shipped->tile) << "the navmesh build changed since the bake";
#endif
}

}  // namespace engine::testing
