/*
 * Builds the arena in code: static boxes that serve physics and navigation alike, the ball, the
 * driver and the chasers. RegisterBenchArena only stores a builder, and BuildBenchArena does the
 * work when the scene is loaded. The driver is created before the chasers so that each agent can
 * be added to its list as it is made. FindBenchArenaDriver later gives callers the way to the
 * results.
 */
#include "scenes/bencharena/BenchArenaScene.h"

#include "engine/core/Runtime.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "scenes/bencharena/BenchArenaDriver.h"
#include "scenes/bencharena/BenchArenaLayout.h"

#include <fmt/format.h>

#include <cmath>

namespace scenes {

namespace {

// Our drag keeps (1 - drag * step) of the velocity per step; Bullet's damping d keeps
// (1 - d)^step. The drag that keeps as much as Bullet damping `damping` does:
float DragFromDamping(float damping) {
    // Solves 1 - drag * step = (1 - damping)^step for the drag. Damping 0.1 at a step of 0.02 s
    // keeps 0.9^0.02, about 0.997895, which gives a drag of about 0.10525. The result holds only
    // for this step length, so it must follow kStep.
    const float step = BenchArenaLayout::kStep;
    return (1.0f - std::pow(1.0f - damping, step)) / step;
}

void AddStaticBox(engine::Scene& scene, const std::string& name, const ArenaBox& box, engine::NavArea area) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.transform().SetPosition(box.centre);
    // The boxes store half extents and the components take full sizes, so both are doubled.
    // Collider and navmesh source must agree, or paths would not match what the bodies run into.
    object.AddComponent<engine::BoxCollider>().size = box.half * 2.0f;
    auto& source = object.AddComponent<engine::NavMeshSource>();
    source.area = area;
    source.size = box.half * 2.0f;
}

}  // namespace

void RegisterBenchArena(engine::Runtime& runtime, int chasers) {
    // The builder runs after this function has returned, so `chasers` is captured by value. The
    // runtime is captured by reference and must still exist when the scene is loaded.
    runtime.scenes().RegisterBuilder(kBenchArenaSceneName,
                                     [&runtime, chasers](engine::Scene& scene) -> engine::Result<> {
                                         BuildBenchArena(runtime, scene, chasers);
                                         return {};
                                     });
}

void BuildBenchArena(engine::Runtime& runtime, engine::Scene& scene, int chasers) {
    using Layout = BenchArenaLayout;
    // Gravity and the build settings belong to the runtime's services, not to the scene, so
    // building the arena changes them for whatever else uses this runtime.
    engine::PhysicsWorld::Of(runtime).SetGravity({0.0f, -Layout::kGravity, 0.0f});
    engine::NavigationWorld::Of(runtime).SetBuildSettings(BenchArenaNavSettings());

    AddStaticBox(scene, "Floor", Layout::Floor(), engine::NavArea::Walkable);
    int index = 0;
    for (const ArenaBox& wall : Layout::Walls())
        AddStaticBox(scene, fmt::format("Wall{}", index++), wall, engine::NavArea::Obstacle);
    // Numbering starts again for each kind, giving Wall0 to Wall3 and Obstacle0 to Obstacle25.
    index = 0;
    for (const ArenaBox& box : Layout::Obstacles())
        AddStaticBox(scene, fmt::format("Obstacle{}", index++), box, engine::NavArea::Obstacle);

    engine::SceneObject& ballObject = scene.CreateObject("Ball");
    ballObject.transform().SetPosition(Layout::BallStart());
    auto& ball = ballObject.AddComponent<engine::Body>();
    ball.mass = Layout::kBallMass;
    ball.drag = DragFromDamping(Layout::kBallDamping);
    ball.angularDrag = DragFromDamping(Layout::kBallDamping);
    ball.friction = Layout::kBallFriction;
    ball.bounciness = 0.0f;
    // A ball rolling at 8 m/s spins at 16 rad/s: no clamp below what rolling needs.
    ball.maxAngularVelocity = 1000.0f;
    ballObject.AddComponent<engine::SphereCollider>().radius = Layout::kBallRadius;

    engine::SceneObject& driverObject = scene.CreateObject("BenchArenaDriver");
    auto& driver = driverObject.AddComponent<BenchArenaDriver>();
    // The driver sizes its records from the chaser list on its first update, so the ball and all
    // chasers are attached here, during the build.
    driver.ball = &ball;

    for (int k = 0; k < chasers; ++k) {
        engine::SceneObject& chaser = scene.CreateObject(fmt::format("Chaser{}", k));
        // Passing the actual number keeps the ring even for any count; 4 chasers start 90 degrees
        // apart.
        chaser.transform().SetPosition(Layout::ChaserStart(k, chasers));
        auto& body = chaser.AddComponent<engine::Body>();
        // Kinematic, so neither gravity nor a hit from the ball moves the chaser; its NavAgent
        // does.
        body.isKinematic = true;
        auto& capsule = chaser.AddComponent<engine::CapsuleCollider>();
        capsule.radius = Layout::kChaserRadius;
        capsule.height = Layout::kChaserHeight;
        auto& agent = chaser.AddComponent<engine::NavAgent>();
        agent.speed = Layout::kChaserSpeed;
        agent.radius = Layout::kChaserRadius;
        agent.height = Layout::kChaserHeight;
        // Measured in agent radii, not metres: 7 radii of 0.4 m reach 2.8 m.
        agent.collisionQueryRange = Layout::kChaserQueryRadii;
        agent.baseOffset = Layout::kChaserCentreY;  // the capsule's centre stands this high above the mesh
        agent.updateRotation = false;               // an upright capsule looks the same any way it faces
        driver.chasers.emplace_back(&agent);
    }
}

engine::NavBuildSettings BenchArenaNavSettings() {
    engine::NavBuildSettings settings;
    // Equal to the chasers' radius, so a capsule whose centre follows the navmesh's edge still
    // clears the box beside it.
    settings.agentRadius = BenchArenaLayout::kAgentRadius;
    settings.agentHeight = BenchArenaLayout::kChaserHeight;
    // 62 polygons where watershed makes 103: the chasers' corridors cross fewer of them,
    // and the crowd's corner search and boundary checks walk fewer every frame.
    settings.partition = engine::NavPartition::Layers;
    return settings;
}

BenchArenaDriver* FindBenchArenaDriver(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.scenes().GetScene(kBenchArenaSceneName);
    // Also null when the scene is loaded but holds no driver, a case RunBenchArenaFrames reports
    // as a failure.
    return scene ? scene->FindComponent<BenchArenaDriver>() : nullptr;
}

}  // namespace scenes
