// The navmesh as built from NavMeshSource boxes: raycasts, scene loads and unloads,
// bad sources, authored fields.
#include "engine/RegisterEngineTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "tests/engine/navigation/NavTestScene.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <utility>

namespace engine::testing {
namespace {

struct RayCase {
    const char* name;
    glm::vec3 from, to;
    bool blocked;
};

// NavMesh's queries take no world, so the caller must have a TestRuntime alive with the wall arena
// in it.
void ExpectRaycastsOnWallArena() {
    // The floor's edge counts as a wall: the ray towards z = 12 ends near 9.6. A start 50 m up has
    // no polygon beneath it within reach, and such a ray is reported as blocked, not as clear.
    const RayCase cases[] = {
        {"across the wall", {-3, 0, 0}, {3, 0, 0}, true},
        {"over open floor", {-3, 0, 6}, {3, 0, 6}, false},
        {"along the wall's side", {-3, 0, -2}, {-3, 0, 2}, false},
        {"from an agent's height", {-3, 0.5f, 6}, {3, 0.5f, 6}, false},
        {"off the floor's edge", {0, 0, 6}, {0, 0, 12}, true},
        {"from far above the mesh", {0, 50, 6}, {3, 50, 6}, true},
    };
    for (const RayCase& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::Raycast(c.from, c.to, hit), c.blocked) << c.name;
        EXPECT_EQ(hit.hit, c.blocked) << c.name;
    }

    // The walk across the wall stops at the mesh edge: the wall's face less the agent radius.
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast({-3, 0, 0}, {3, 0, 0}, hit));
    // The wall's face at x = -0.5 less the radius of 0.4 gives -0.9, and the way there from x = -3
    // is 2.1 m. The normal points back towards the start, along -x.
    EXPECT_NEAR(hit.position.x, -0.9f, 0.25f);
    EXPECT_NEAR(hit.distance, 2.1f, 0.25f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);
}

TEST(NavMesh_Raycast, BlockedByEdgesClearOverOpenFloor) {
    const std::pair<NavPartition, const char*> partitions[] = {{NavPartition::Watershed, "watershed"},
                                                               {NavPartition::Monotone, "monotone"},
                                                               {NavPartition::Layers, "layers"}};
    for (const auto& [partition, name] : partitions) {
        SCOPED_TRACE(name);
        TestRuntime rt;
        // Set before the arena is added, so its mesh is built with this partition. A new runtime
        // for each one keeps the previous mesh out of the results.
        NavigationWorld::Of(rt.runtime()).SetBuildSettings({.partition = partition});
        AddWallArena(rt.scene());
        ExpectRaycastsOnWallArena();
    }
}

TEST(NavMesh_Raycast, BlockedWithoutAMesh) {
    TestRuntime rt;
    // With no mesh the two queries fail in opposite directions: a raycast says blocked, which is
    // true, while a sample finds nothing, which is false. Either way a caller gets no leave to
    // walk.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f));
}

TEST(NavMesh_SamplePosition, FindsTheNearestMeshPointWithinReach) {
    TestRuntime rt;
    AddWallArena(rt.scene());
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 2.0f));  // inside the wall
    // The wall's middle is equally far from both faces, so either side is a right answer and the
    // sign is dropped.
    EXPECT_NEAR(std::abs(hit.position.x), 0.9f, 0.25f);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 30}, hit, 2.0f));
}

// Records, at its first frame, whether the level's open floor could be walked.
class OpenFloorProbe : public ComponentOf<OpenFloorProbe> {
public:
    bool clearAtStart = false;
    // Only a mesh that already exists gives a clear ray, since a raycast without one is blocked.
    // The flag therefore records whether the build came before the level's first code.
    void OnStart() override { clearAtStart = !NavMesh::Raycast({-3, 0, 6}, {3, 0, 6}); }
};

TEST(NavMesh_SceneLoad, BuiltBeforeTheLevelRunsAndGoneWhenItUnloads) {
    TestRuntime rt;
    Runtime& runtime = rt.runtime();
    OpenFloorProbe* probe = nullptr;
    // The builder hands the probe out through a captured pointer. The scene owns the probe, so it
    // is read below before the level is unloaded.
    runtime.scenes().RegisterBuilder("Level-1", [&](Scene& scene) -> Result<> {
        AddWallArena(scene);
        probe = &scene.CreateObject("Probe").AddComponent<OpenFloorProbe>();
        return {};
    });
    runtime.scenes().LoadScene("Level-1");
    rt.Frames(1);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->clearAtStart);
    auto& world = NavigationWorld::Of(runtime);
    // Floor and wall are two sources but cost a single build.
    EXPECT_EQ(world.stats().builds, 1);
    EXPECT_GT(world.stats().polygons, 0);

    runtime.scenes().UnloadScene("Level-1");
    // The frame lets the unload take effect; after it the ray that was clear at the start is
    // blocked for want of a mesh.
    rt.Frames(1);
    EXPECT_FALSE(world.HasMesh());
    EXPECT_TRUE(NavMesh::Raycast({-3, 0, 6}, {3, 0, 6}));
}

TEST(NavMesh_Sources, BadSizeIsLeftOutWithAMessage) {
    TestRuntime rt;
    ScopedLogCapture log;
    SceneObject& floor = AddFloor(rt.scene());
    floor.GetComponent<NavMeshSource>()->size = {20, -1, 20};
    // The floor is the scene's one source. With it left out nothing remains to build from, so
    // EnsureBuilt reports failure.
    EXPECT_FALSE(NavigationWorld::Of(rt.runtime()).EnsureBuilt());
    EXPECT_TRUE(log.Contains("'Floor' NavMeshSource field 'size'", LogLevel::Warning));
}

TEST(NavMesh_Sources, ASourceComingOrGoingRebuildsAtTheNextQuery) {
    TestRuntime rt;
    AddFloor(rt.scene());
    // No frame runs in this test. Each raycast has to notice by itself that the set of sources
    // changed and build the mesh again before it answers.
    EXPECT_FALSE(NavMesh::Raycast({-3, 0, 0}, {3, 0, 0}));
    SceneObject& wall = AddObstacle(rt.scene(), {0, 0}, {1, 8});
    EXPECT_TRUE(NavMesh::Raycast({-3, 0, 0}, {3, 0, 0}));
    wall.SetActive(false);
    EXPECT_FALSE(NavMesh::Raycast({-3, 0, 0}, {3, 0, 0}));
}

TEST(NavMesh_Sources, ObstacleTopsAreNeverGround) {
    TestRuntime rt;
    AddFloor(rt.scene());
    AddObstacle(rt.scene(), {0, 0}, {3, 3});
    // A curb lower than an agent's step is still an obstacle.
    SceneObject& curb = AddObstacle(rt.scene(), {5, 0}, {3, 3});
    // A box 0.2 m high centred at y = 0.1 stands on the floor with its top at 0.2.
    curb.transform().SetPosition({5, 0.1f, 0});
    curb.GetComponent<NavMeshSource>()->size.y = 0.2f;
    NavMeshHit hit;
    // The point lies on the box's top, so if tops were ground it would be found at no distance.
    // The floor beside it is about 1.9 m to the side and 1.5 m down, roughly 2.4 m away and inside
    // the reach of 3.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 1.5f, 0}, hit, 3.0f));
    EXPECT_LT(hit.position.y, 0.2f) << "snapped onto the floor beside the box, not its top";
    // The box covers 1.5 m to each side of the origin; being past that on one axis is enough to be
    // beside it.
    EXPECT_GT(std::max(std::abs(hit.position.x), std::abs(hit.position.z)), 1.5f);
    // The ray runs straight over the curb. Had the curb been taken as a step to walk up, it would
    // be clear.
    EXPECT_TRUE(NavMesh::Raycast({5, 0, -4}, {5, 0, 4}));
}

TEST(NavMesh_Types, AuthoredFieldsReadFromJson) {
    // Fills the global registry that `read` looks types up in.
    engine::RegisterEngineTypes();
    // The instance is passed untyped, so it must be of the very type named. A failed ASSERT leaves
    // just this lambda; the test goes on to its own checks.
    const auto read = [](const char* type, void* instance, const nlohmann::json& fields) {
        const TypeInfo* info = TypeRegistry::Global().Find(type);
        ASSERT_NE(info, nullptr) << type;
        ReadContext ctx("test.json", nullptr);
        for (const auto& [name, value] : fields.items()) {
            const FieldInfo* field = info->FindField(name);
            ASSERT_NE(field, nullptr) << type << "." << name;
            EXPECT_TRUE(field->read(instance, value, ctx)) << ctx.error();
        }
    };
    NavAgent agent;
    read("NavAgent", &agent,
         {{"speed", 5.0},
          {"acceleration", 9.0},
          {"angularSpeed", 360.0},
          {"stoppingDistance", 1.5},
          {"radius", 0.3},
          {"height", 0.8},
          {"baseOffset", 0.5},
          {"isStopped", true},
          {"updateRotation", false},
          {"avoidance", "High"},
          {"collisionQueryRange", 9.0},
          {"anticipateTurns", false},
          {"separation", false},
          {"optimizeTopology", false},
          {"optimizeVisibility", true}});
    EXPECT_EQ(agent.speed, 5.0f);
    EXPECT_EQ(agent.collisionQueryRange, 9.0f);
    EXPECT_FALSE(agent.anticipateTurns || agent.separation || agent.optimizeTopology);
    EXPECT_TRUE(agent.optimizeVisibility);
    EXPECT_EQ(agent.baseOffset, 0.5f);
    EXPECT_TRUE(agent.isStopped);
    EXPECT_EQ(agent.avoidance, NavAvoidance::High);
    NavMeshSource source;
    // Enums are written by name and vectors as arrays of three numbers.
    read("NavMeshSource", &source, {{"area", "Obstacle"}, {"center", {0, 1, 0}}, {"size", {2, 3, 4}}});
    EXPECT_EQ(source.area, NavArea::Obstacle);
    EXPECT_EQ(source.size, glm::vec3(2, 3, 4));
}

}  // namespace
}  // namespace engine::testing
