// One fixed physics step of an arena: 1 dynamic sphere (the sheep), 8 kinematic
// capsules walking circles (enemies), 30 static boxes (floor, 4 walls, 25 obstacles).
// BM_PhysicsStepArena runs it through engine/physics (transform sync, pair filter,
// contact tracking and delivery); BM_PhysicsStepArenaRaw runs the same bodies in a bare
// Bullet world, with filters that make the same pairs (kinematic-static included), so
// the ratio is the cost of our layer. BM_PhysicsStepArenaScenery adds 2,000 static
// crates out of everyone's reach, never moved: our step does not look at an unmoved
// static collider, so what it costs beyond the arena is Bullet's own per-object loops.
#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr int kCapsules = 8;

struct StaticBox {
    glm::vec3 centre;
    glm::vec3 size;
};

// Floor, four walls around a 20 x 20 m arena, then a 5 x 5 grid of crates.
std::vector<StaticBox> ArenaBoxes() {
    std::vector<StaticBox> boxes{{{0, -0.5f, 0}, {20, 1, 20}},
                                 {{10.5f, 1, 0}, {1, 2, 22}},
                                 {{-10.5f, 1, 0}, {1, 2, 22}},
                                 {{0, 1, 10.5f}, {22, 2, 1}},
                                 {{0, 1, -10.5f}, {22, 2, 1}}};
    for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 5; ++z) boxes.push_back({{-8.0f + 4.0f * x, 0.5f, -8.0f + 4.0f * z}, {1, 1, 1}});
    return boxes;
}

// Where capsule i stands at step n: circles around the arena centre.
glm::vec3 CapsulePosition(int i, long n) {
    const float angle = 0.02f * float(n) + float(i) * 6.2831853f / kCapsules;
    const float radius = 2.0f + 0.5f * float(i % 3);
    return {radius * std::cos(angle), 0.9f, radius * std::sin(angle)};
}

// Between the crates, clear of the capsules' circles; kept awake like a steered sheep.
const glm::vec3 kSpherePosition{-6.0f, 0.5f, -6.0f};

// A 50 x 40 grid of 1 m crates beyond the arena's east wall.
std::vector<StaticBox> SceneryBoxes() {
    std::vector<StaticBox> boxes;
    for (int x = 0; x < 50; ++x)
        for (int z = 0; z < 40; ++z) boxes.push_back({{20.0f + 2.0f * x, 0.5f, -40.0f + 2.0f * z}, {1, 1, 1}});
    return boxes;
}

void StepArena(benchmark::State& state, const std::vector<StaticBox>& scenery) {
    Runtime runtime;
    Scene& scene = runtime.scenes().CreateScene("Arena");
    PhysicsWorld& world = PhysicsWorld::Of(runtime);
    std::vector<StaticBox> statics = ArenaBoxes();
    statics.insert(statics.end(), scenery.begin(), scenery.end());
    for (const StaticBox& b : statics) {
        SceneObject& o = scene.CreateObject("Box");
        o.transform().SetPosition(b.centre);
        o.AddComponent<BoxCollider>().size = b.size;
    }
    std::array<Transform*, kCapsules> capsules{};
    for (int i = 0; i < kCapsules; ++i) {
        SceneObject& o = scene.CreateObject("Enemy");
        o.transform().SetPosition(CapsulePosition(i, 0));
        o.AddComponent<Body>().isKinematic = true;
        auto& c = o.AddComponent<CapsuleCollider>();
        c.radius = 0.4f;
        c.height = 1.8f;
        capsules[i] = &o.transform();
    }
    SceneObject& sheep = scene.CreateObject("Sheep");
    sheep.transform().SetPosition(kSpherePosition);
    Body& sheepBody = sheep.AddComponent<Body>();
    sheepBody.mass = 2.0f;
    sheep.AddComponent<SphereCollider>().radius = 0.5f;

    long n = 0;
    const auto step = [&] {
        ++n;
        // As the navigation service moves agents: a simulation write, followed smoothly.
        for (int i = 0; i < kCapsules; ++i) capsules[i]->SyncWorldPose(CapsulePosition(i, n), glm::quat(1, 0, 0, 0));
        sheepBody.WakeUp();
        world.Step(kStep);
    };
    for (int i = 0; i < 50; ++i) step();  // settle: pairs found, buffers grown
    const auto before = bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
}

void BM_PhysicsStepArena(benchmark::State& state) { StepArena(state, {}); }
BENCHMARK(BM_PhysicsStepArena);

void BM_PhysicsStepArenaScenery(benchmark::State& state) { StepArena(state, SceneryBoxes()); }
BENCHMARK(BM_PhysicsStepArenaScenery);

void BM_PhysicsStepArenaRaw(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));

    const std::vector<StaticBox> layout = ArenaBoxes();
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    for (const StaticBox& b : layout) {
        boxShapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(boxShapes.back().get());
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.centre.x, b.centre.y, b.centre.z)));
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        boxes.push_back(std::move(o));
    }
    btCapsuleShape capsuleShape(0.4f, 1.0f);
    std::vector<std::unique_ptr<btRigidBody>> capsules;
    for (int i = 0; i < kCapsules; ++i) {
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &capsuleShape));
        body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
        const glm::vec3 p = CapsulePosition(i, 0);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        body->setInterpolationWorldTransform(body->getWorldTransform());
        // Kinematic bodies meet static ones, as they must in the game (projectiles, walls).
        world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        capsules.push_back(std::move(body));
    }
    btSphereShape sphereShape(0.5f);
    btVector3 inertia;
    sphereShape.calculateLocalInertia(2.0f, inertia);
    btRigidBody sphere(btRigidBody::btRigidBodyConstructionInfo(2.0f, nullptr, &sphereShape, inertia));
    sphere.setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(kSpherePosition.x, kSpherePosition.y, kSpherePosition.z)));
    sphere.setCcdMotionThreshold(0.5f);
    sphere.setCcdSweptSphereRadius(0.45f);
    world.addRigidBody(&sphere, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);

    long n = 0;
    const auto step = [&] {
        ++n;
        for (int i = 0; i < kCapsules; ++i) {
            const glm::vec3 p = CapsulePosition(i, n);
            capsules[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        sphere.activate(true);
        world.stepSimulation(kStep, 0);
    };
    for (int i = 0; i < 50; ++i) step();
    const auto before = bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    world.removeRigidBody(&sphere);
    for (auto& c : capsules) world.removeRigidBody(c.get());
    for (auto& b : boxes) world.removeCollisionObject(b.get());
}
BENCHMARK(BM_PhysicsStepArenaRaw);

}  // namespace
