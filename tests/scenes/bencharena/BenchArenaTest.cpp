// The benchmark scene: its random stream against the published targets, the frame-0
// impulse reaching the ball, its shipped navmesh current, and a full 3000-frame run
// whose check line shows the work was done (every path found, every chaser far
// travelled, the ball kept inside).
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Body.h"
#include "scenes/bencharena/BenchArenaLayout.h"
#include "scenes/bencharena/BenchArenaRun.h"
#include "scenes/bencharena/BenchArenaScene.h"
#include "tests/support/ShippedNavMesh.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <regex>

using namespace scenes;

namespace {

TEST(BenchArena, StreamGivesThePublishedFirstTargets) {
    BenchRandom random = BenchArenaLayout::BallTargetStream();
    const BallTarget expected[] = {{-10.848f, 11.865f}, {-1.250f, -13.053f}, {-3.761f, 12.872f}};
    for (const BallTarget& want : expected) {
        const BallTarget got = BenchArenaLayout::NextBallTarget(random);
        EXPECT_NEAR(got.x, want.x, 5e-4f);
        EXPECT_NEAR(got.z, want.z, 5e-4f);
    }
}

TEST(BenchArena, FirstFrameSendsTheBallTowardItsFirstTarget) {
    engine::testing::TestRuntime rt;
    const engine::Result<BenchArenaRun> run = RunBenchArenaFrames(rt.runtime(), 1);
    ASSERT_TRUE(run) << run.error();
    EXPECT_TRUE(engine::NavigationWorld::Of(rt.runtime()).HasMesh());
    engine::Body* ball = rt.scenes().GetScene(kBenchArenaSceneName)->Find("Ball")->GetComponent<engine::Body>();
    ASSERT_NE(ball, nullptr);
    const glm::vec3 v = ball->Velocity();
    // 16 N s on 2 kg is 8 m/s, toward (-10.848, 11.865) from the centre.
    EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), 8.0f, 0.3f);
    const glm::vec2 toward = glm::normalize(glm::vec2(-10.848f, 11.865f));
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(v.x, v.z)), toward), 0.99f);
}

// The load takes the baked mesh and builds nothing, and the mesh is the one a build of the
// scene's sources makes today: a changed layout or navmesh build cannot ship unseen.
TEST(BenchArena, LoadsItsCurrentBakedNavMesh) {
    engine::testing::TestRuntime rt;
    RegisterBenchArena(rt.runtime());
    const engine::Result<> loaded = rt.scenes().LoadSceneNow(kBenchArenaSceneName);
    ASSERT_TRUE(loaded) << loaded.error();
    engine::testing::ExpectCurrentBakedNavMesh(rt.runtime(), kBenchArenaSceneName);
}

TEST(BenchArena, FullRunChecksOut) {
    engine::testing::TestRuntime rt;
    const engine::Result<BenchArenaRun> run = RunBenchArenaFrames(rt.runtime(), 3000);
    ASSERT_TRUE(run) << run.error();
    const BenchArenaResult& r = run->result;
    const std::string lines = FormatBenchArenaLines(*run);
    SCOPED_TRACE(lines);
    EXPECT_EQ(r.frames, 3000);
    EXPECT_GT(r.pathQueries, 0u);
    EXPECT_EQ(r.emptyPaths, 0u);
    // The scene is chaotic: over 3000 starts nudged by 0.1 mm the chaser that walks least
    // walks 26 to 160 m (98 m in the median start, 98 m in this one); one that stood
    // still would be a broken chase.
    EXPECT_GT(r.chaserMinTravel, 50.0f);
    // Chasers may press the ball into a wall, never through its inner face.
    EXPECT_LT(r.ballFarthest, BenchArenaLayout::kWallInner);
    EXPECT_GT(r.ballLowest, BenchArenaLayout::kBallRadius - 0.1f);
    EXPECT_TRUE(std::regex_match(lines, std::regex("sim_ms=[0-9.]+\npath_queries=[0-9]+ ball=\\(-?[0-9.]+,-?[0-9.]+,"
                                                   "-?[0-9.]+\\) chaser_mean_dist=[0-9.]+ "
                                                   "chaser_mean_travel_m=[0-9.]+\n")))
        << lines;
}

}  // namespace
