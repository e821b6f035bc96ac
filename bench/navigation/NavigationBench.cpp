// Navigation on the 30 x 30 m benchmark arena (floor, four walls, 26 box obstacles):
//   BM_NavmeshBuildArena  - one navmesh build from the arena's NavMeshSource boxes
//   BM_CrowdUpdate8       - one frame of 8 agents chasing a moving target, our layer
//   BM_CrowdUpdate8Raw    - the same chase in a bare DetourCrowd (same mesh, same agent
//                           parameters); ours should cost at most 1.3x this
// The chasers start on a circle of 11 m, run at 3.5 m/s with radius 0.4 m and get the
// target's position every 10 frames; the target runs a Lissajous loop at up to ~6 m/s.
#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

using namespace engine;

struct ArenaBox {
    glm::vec3 centre, half;
    NavArea area;
};

// Obstacles: centre x, centre z, half x, half z; 1.5 m high, standing on the floor.
constexpr float kObstacles[26][4] = {
    {2.60f, 3.00f, 0.80f, 0.85f},    {-6.60f, 11.40f, 0.45f, 0.85f},  {-4.80f, 0.80f, 0.30f, 1.00f},
    {9.50f, 10.70f, 0.70f, 0.70f},   {1.60f, -6.80f, 0.70f, 0.45f},   {4.20f, 7.40f, 0.80f, 0.35f},
    {-11.70f, -10.50f, 1.20f, 1.00f}, {4.00f, -6.50f, 1.00f, 0.80f},  {0.70f, -4.40f, 0.95f, 0.85f},
    {-10.90f, 3.70f, 0.65f, 1.00f},  {-8.20f, -11.70f, 0.55f, 0.45f}, {8.30f, 0.30f, 1.15f, 0.60f},
    {-1.10f, 3.40f, 0.30f, 1.10f},   {-9.90f, 10.50f, 0.50f, 0.70f},  {-7.90f, 4.20f, 0.35f, 0.50f},
    {0.10f, -4.00f, 0.40f, 0.65f},   {-11.40f, 5.10f, 0.45f, 0.50f},  {1.10f, -5.00f, 0.95f, 0.30f},
    {8.00f, 2.90f, 1.10f, 0.70f},    {4.70f, 6.50f, 0.35f, 0.50f},    {11.10f, -7.00f, 0.90f, 0.75f},
    {-9.30f, -4.30f, 0.45f, 0.95f},  {0.20f, 6.10f, 1.10f, 0.90f},    {9.40f, -11.30f, 0.35f, 0.80f},
    {4.30f, 10.00f, 0.65f, 0.40f},   {-11.30f, -11.90f, 0.80f, 0.55f},
};

std::vector<ArenaBox> ArenaBoxes() {
    std::vector<ArenaBox> boxes;
    boxes.push_back({{0, -0.5f, 0}, {15, 0.5f, 15}, NavArea::Walkable});
    for (float side : {-1.0f, 1.0f}) {
        boxes.push_back({{0, 1, 15.5f * side}, {16, 1, 0.5f}, NavArea::Obstacle});
        boxes.push_back({{15.5f * side, 1, 0}, {0.5f, 1, 15}, NavArea::Obstacle});
    }
    for (const auto& o : kObstacles) boxes.push_back({{o[0], 0.75f, o[1]}, {o[2], 0.75f, o[3]}, NavArea::Obstacle});
    return boxes;
}

constexpr int kChasers = 8;
constexpr int kRepathFrames = 10;
constexpr float kFrame = 0.02f;
constexpr int kWarmUpFrames = 100;
// Both chases replay the same 3000 frames (a fresh arena after each run of them), so
// their costs compare frame for frame whatever the iteration count.
constexpr int kChaseFrames = 3000;
const float kSnapHalfExtents[3] = {3.0f, 4.0f, 3.0f};

glm::vec3 ChaserStart(int k) {
    const float a = 2.0f * glm::pi<float>() * float(k) / float(kChasers);
    return {11.0f * std::cos(a), 0.0f, 11.0f * std::sin(a)};
}

glm::vec3 TargetAt(long frame) {
    const float t = float(frame) * kFrame;
    return {12.0f * std::sin(0.4f * t), 0.0f, 12.0f * std::sin(0.3f * t + 1.0f)};
}

// Our layer: a runtime whose scene holds the arena's sources and eight NavAgents.
struct LayerArena {
    Runtime runtime{RuntimeConfig{.fixedFrameTime = kFrame}};
    std::vector<NavAgent*> agents;
    long frame = 0;

    LayerArena() {
        Scene& scene = runtime.scenes().CreateScene("NavBench");
        for (const ArenaBox& box : ArenaBoxes()) {
            SceneObject& object = scene.CreateObject("Box");
            object.transform().SetPosition(box.centre);
            auto& source = object.AddComponent<NavMeshSource>();
            source.size = box.half * 2.0f;
            source.area = box.area;
        }
        for (int k = 0; k < kChasers; ++k) {
            SceneObject& chaser = scene.CreateObject("Chaser");
            chaser.transform().SetPosition(ChaserStart(k));
            agents.push_back(&chaser.AddComponent<NavAgent>());
        }
        runtime.Service<NavigationWorld>().EnsureBuilt();
    }

    void Frame() {
        if (frame % kRepathFrames == 0)
            for (NavAgent* agent : agents) agent->SetDestination(TargetAt(frame));
        runtime.Step();
        ++frame;
    }
};

// The same chase written straight on DetourCrowd.
struct RawArena {
    NavMeshPtr mesh;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    dtQueryFilter filter;
    long frame = 0;

    RawArena() {
        NavGeometry geometry;
        for (const ArenaBox& box : ArenaBoxes())
            geometry.AddBox(glm::scale(glm::translate(glm::mat4(1.0f), box.centre), box.half * 2.0f), box.area);
        std::string error;
        mesh = NavMeshBuilder::Build(geometry, NavBuildSettings{}, error);
        query->init(mesh.get(), 2048);
        crowd->init(kChasers, 0.4f, mesh.get());
        dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(1);
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(1, &avoidance);
        dtCrowdAgentParams params{};
        params.radius = 0.4f;
        params.height = 1.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        params.collisionQueryRange = 0.4f * 12.0f;
        params.pathOptimizationRange = 0.4f * 30.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        params.obstacleAvoidanceType = 1;
        for (int k = 0; k < kChasers; ++k) {
            const glm::vec3 p = ChaserStart(k);
            const float pos[3] = {p.x, p.y, p.z};
            crowd->addAgent(pos, &params);
        }
    }
    ~RawArena() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }

    void Frame() {
        if (frame % kRepathFrames == 0) {
            const glm::vec3 t = TargetAt(frame);
            const float target[3] = {t.x, t.y, t.z};
            dtPolyRef ref = 0;
            float onMesh[3];
            query->findNearestPoly(target, kSnapHalfExtents, &filter, &ref, onMesh);
            if (ref)
                for (int k = 0; k < kChasers; ++k) crowd->requestMoveTarget(k, ref, onMesh);
        }
        crowd->update(kFrame, nullptr);
        ++frame;
    }
};

void BM_NavmeshBuildArena(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    LayerArena arena;
    auto& world = arena.runtime.Service<NavigationWorld>();
    for (auto _ : state) benchmark::DoNotOptimize(world.Rebuild());
    state.counters["polygons"] = world.stats().polygons;
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_NavmeshBuildArena)->Unit(benchmark::kMillisecond);

// One iteration is one frame of the chase; allocations of the arena rebuilds are left out.
template <class Arena>
void RunChase(benchmark::State& state) {
    auto arena = std::make_unique<Arena>();
    for (int i = 0; i < kWarmUpFrames; ++i) arena->Frame();
    std::uint64_t rebuildAllocations = 0;
    int frames = 0;
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        arena->Frame();
        if (++frames < kChaseFrames) continue;
        state.PauseTiming();
        const auto mark = bench::AllocationCount();
        arena.reset();
        arena = std::make_unique<Arena>();
        for (int i = 0; i < kWarmUpFrames; ++i) arena->Frame();
        rebuildAllocations += bench::AllocationCount() - mark;
        frames = 0;
        state.ResumeTiming();
    }
    const double frameAllocations = double(bench::AllocationCount() - before - rebuildAllocations);
    state.counters["allocs_per_frame"] = state.iterations() ? frameAllocations / double(state.iterations()) : 0.0;
    if constexpr (std::is_same_v<Arena, LayerArena>) {
        const NavStats& stats = arena->runtime.template Service<NavigationWorld>().stats();
        state.counters["searches_per_repath"] =
            double(stats.pathRequests) / double(std::max<std::uint64_t>(1, stats.pathRequests + stats.targetSlides));
    }
}

void BM_CrowdUpdate8(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    RunChase<LayerArena>(state);
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_CrowdUpdate8)->Unit(benchmark::kMicrosecond);

void BM_CrowdUpdate8Raw(benchmark::State& state) { RunChase<RawArena>(state); }
BENCHMARK(BM_CrowdUpdate8Raw)->Unit(benchmark::kMicrosecond);

}  // namespace
