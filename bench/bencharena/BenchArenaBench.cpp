// One steady-state frame of the benchmark scene "BenchArena" (ball impulse every 50
// frames, eight chasers repathing every 10, one physics step).
// BM_BenchArenaFrame runs the scene on our runtime (whole Runtime::Step: scene objects,
// Body/collider sync, pair filter and contact tracking, NavAgent bookkeeping);
// BM_BenchArenaFrameRaw does the same work straight on Bullet and DetourCrowd, on the
// very same navmesh (built once with Recast through NavMeshBuilder, outside the timing),
// with the same crowd settings. Both time frames 200..2999 of fresh scenes (TimeFrames).
// BM_ChaseScaling8, 32, 128 and 512: BM_BenchArenaFrame with that many chasers spread
// over the spawn ring; per_chaser is the frame's time divided by the chasers.
#include "bench/AllocationCounter.h"
#include "bench/navigation/RawCrowd.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "scenes/bencharena/BenchArenaDriver.h"
#include "scenes/bencharena/BenchArenaLayout.h"
#include "scenes/bencharena/BenchArenaScene.h"
#include "scenes/bencharena/BenchArenaRun.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using scenes::ArenaBox;
using Layout = scenes::BenchArenaLayout;

namespace {

constexpr int kSettleFrames = 200;

// Our runtime with the scene loaded.
class OurArena {
public:
    explicit OurArena(int chasers = Layout::kChaserCount) : _chasers(chasers) {}
    engine::Result<> Build() {
        _runtime = std::make_unique<engine::Runtime>();
        if (const auto run = scenes::RunBenchArenaFrames(*_runtime, 0, _chasers); !run)
            return engine::Failure(run.error());
        _driver = scenes::FindBenchArenaDriver(*_runtime);
        return {};
    }
    void Frame() { _runtime->Step(); }
    double MeanTravel() const { return _driver->Result().chaserMeanTravel; }

private:
    int _chasers;
    std::unique_ptr<engine::Runtime> _runtime;
    scenes::BenchArenaDriver* _driver = nullptr;
};

// The scene on bare Bullet and DetourCrowd: what a hand-written loop would do.
class RawArena {
public:
    ~RawArena() {
        for (auto& body : _chasers)
            if (body) _world.removeRigidBody(body.get());
        if (_ball) _world.removeRigidBody(_ball.get());
        for (auto& body : _statics) _world.removeRigidBody(body.get());
    }

    engine::Result<> Build() {
        _world.setGravity(btVector3(0.0f, -Layout::kGravity, 0.0f));
        engine::NavGeometry geometry;
        AddStatic(Layout::Floor(), geometry, engine::NavArea::Walkable);
        for (const ArenaBox& box : Layout::Walls()) AddStatic(box, geometry, engine::NavArea::Obstacle);
        for (const ArenaBox& box : Layout::Obstacles()) AddStatic(box, geometry, engine::NavArea::Obstacle);

        btVector3 inertia;
        _ballShape.calculateLocalInertia(Layout::kBallMass, inertia);
        _ball = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(Layout::kBallMass, nullptr, &_ballShape, inertia));
        const glm::vec3 start = Layout::BallStart();
        _ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z)));
        _ball->setDamping(Layout::kBallDamping, Layout::kBallDamping);
        _ball->setFriction(Layout::kBallFriction);
        _ball->setRestitution(0.0f);
        _ball->forceActivationState(DISABLE_DEACTIVATION);
        _world.addRigidBody(_ball.get());

        engine::Result<engine::NavMeshPtr> mesh =
            engine::NavMeshBuilder::Build(geometry, scenes::BenchArenaNavSettings());
        if (!mesh) return engine::Failure(mesh.error());
        _mesh = std::move(*mesh);
        _query.reset(dtAllocNavMeshQuery());
        _crowd.reset(dtAllocCrowd());
        if (dtStatusFailed(_query->init(_mesh.get(), 2048)) ||
            !_crowd->init(Layout::kChaserCount, Layout::kChaserRadius * bench::Defaults::kGridRadiusScale, _mesh.get()))
            return engine::Failure("navmesh query or crowd could not be set up");
        bench::UseDefaultAvoidance(*_crowd);
        const dtCrowdAgentParams params = bench::ChaserParams(Layout::kChaserRadius, Layout::kChaserHeight,
                                                              Layout::kChaserSpeed, Layout::kChaserQueryRadii);

        for (int k = 0; k < Layout::kChaserCount; ++k) {
            auto body =
                std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &_capsuleShape));
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->forceActivationState(DISABLE_DEACTIVATION);
            const glm::vec3 p = Layout::ChaserStart(k);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setInterpolationWorldTransform(body->getWorldTransform());
            _world.addRigidBody(body.get());
            _chasers[k] = std::move(body);
            const float onFloor[3] = {p.x, p.y - Layout::kChaserCentreY, p.z};
            _agents[k] = _crowd->addAgent(onFloor, &params);
            if (_agents[k] < 0) return engine::Failure("chaser could not join the crowd");
        }
        return {};
    }

    void Frame() {
        const btVector3 ball = _ball->getWorldTransform().getOrigin();
        if (_frame % Layout::kImpulseEveryFrames == 0) {
            const scenes::BallTarget target = Layout::NextBallTarget(_random);
            const glm::vec3 impulse = Layout::BallImpulse({ball.x(), ball.y(), ball.z()}, target);
            _ball->applyCentralImpulse(btVector3(impulse.x, impulse.y, impulse.z));
        }
        if (_frame % Layout::kRepathEveryFrames == 0) {
            const float at[3] = {ball.x(), ball.y(), ball.z()};
            const float extents[3] = {3.0f, 4.0f, 3.0f};
            dtPolyRef ref = 0;
            float onMesh[3];
            if (dtStatusSucceed(_query->findNearestPoly(at, extents, &_filter, &ref, onMesh)) && ref)
                for (int agent : _agents) _crowd->requestMoveTarget(agent, ref, onMesh);
        }
        _crowd->update(Layout::kStep, nullptr);
        for (int k = 0; k < Layout::kChaserCount; ++k) {
            const float* p = _crowd->getAgent(_agents[k])->npos;
            const btVector3& was = _chasers[k]->getWorldTransform().getOrigin();
            _travel += std::hypot(double(p[0] - was.x()), double(p[2] - was.z()));
            _chasers[k]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p[0], p[1] + Layout::kChaserCentreY, p[2])));
        }
        _world.stepSimulation(Layout::kStep, 1, Layout::kStep);
        ++_frame;
    }

    /// Metres the chasers walked so far (on the floor plane), averaged.
    double MeanTravel() const { return _travel / Layout::kChaserCount; }

private:
    void AddStatic(const ArenaBox& box, engine::NavGeometry& geometry, engine::NavArea area) {
        auto shape = std::make_unique<btBoxShape>(btVector3(box.half.x, box.half.y, box.half.z));
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, shape.get()));
        body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(box.centre.x, box.centre.y, box.centre.z)));
        _world.addRigidBody(body.get());
        geometry.AddBox(glm::scale(glm::translate(glm::mat4(1.0f), box.centre), box.half * 2.0f), area);
        _shapes.push_back(std::move(shape));
        _statics.push_back(std::move(body));
    }

    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::vector<std::unique_ptr<btBoxShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _statics;
    btSphereShape _ballShape{Layout::kBallRadius};
    // Bullet's capsule height is the straight part between the caps.
    btCapsuleShape _capsuleShape{Layout::kChaserRadius, Layout::kChaserHeight - 2.0f * Layout::kChaserRadius};
    std::unique_ptr<btRigidBody> _ball;
    std::array<std::unique_ptr<btRigidBody>, Layout::kChaserCount> _chasers;
    engine::NavMeshPtr _mesh;
    // Declared after the mesh: they go first.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
    dtQueryFilter _filter;
    std::array<int, Layout::kChaserCount> _agents{};
    scenes::BenchRandom _random = Layout::BallTargetStream();
    long _frame = 0;
    double _travel = 0.0;
};

// Times frames 200..2999 of one fresh scene after another: a run is 3000 frames (kept
// going, the chasers end up pressing the ball into a wall for good). Building and
// settling are left out of the time and out of allocs_per_frame; chaser_mps is the
// chasers' mean walking speed over the timed frames, to show both did the same work.
template <class Arena, class... Args>
void TimeFrames(benchmark::State& state, Args... args) {
    std::optional<Arena> arena;
    int frame = Layout::kRunFrames;
    std::uint64_t untimed = 0;
    double travel = 0.0, travelAtStart = 0.0;
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        if (frame == Layout::kRunFrames) {
            const auto start = bench::AllocationCount();  // the timer's pause and resume count as untimed too
            state.PauseTiming();
            if (arena) travel += arena->MeanTravel() - travelAtStart;
            arena.reset();
            arena.emplace(args...);
            if (const engine::Result<> built = arena->Build(); !built) {
                state.SkipWithError(built.error().c_str());
                break;
            }
            for (frame = 0; frame < kSettleFrames; ++frame) arena->Frame();
            travelAtStart = arena->MeanTravel();
            state.ResumeTiming();
            untimed += bench::AllocationCount() - start;
        }
        arena->Frame();
        ++frame;
    }
    if (!arena || state.error_occurred()) return;
    travel += arena->MeanTravel() - travelAtStart;
    const auto frames = double(state.iterations());
    state.counters["allocs_per_frame"] = frames > 0 ? double(bench::AllocationCount() - before - untimed) / frames
                                                    : 0.0;
    state.counters["chaser_mps"] = frames > 0 ? travel / (frames * Layout::kStep) : 0.0;
}

void BM_BenchArenaFrame(benchmark::State& state) { TimeFrames<OurArena>(state); }
BENCHMARK(BM_BenchArenaFrame);

void BM_BenchArenaFrameRaw(benchmark::State& state) { TimeFrames<RawArena>(state); }
BENCHMARK(BM_BenchArenaFrameRaw);

void ChaseScaling(benchmark::State& state, int chasers) {
    TimeFrames<OurArena>(state, chasers);
    state.counters["per_chaser"] =
        benchmark::Counter(chasers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const bool kChaseScalingRegistered = [] {
    for (int chasers : {8, 32, 128, 512})
        benchmark::RegisterBenchmark(("BM_ChaseScaling" + std::to_string(chasers)).c_str(), ChaseScaling, chasers)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
