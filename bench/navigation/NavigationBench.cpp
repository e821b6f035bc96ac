// Navigation on the BenchArena layout (30 x 30 m floor, four walls, 26 box obstacles):
//   BM_NavmeshBuildArena  - one navmesh build from the arena's NavMeshSource boxes
//   BM_CrowdUpdate8       - one frame of 8 agents chasing a moving target, our layer
//   BM_CrowdUpdate8Raw    - the same chase in a bare DetourCrowd (same mesh, same agent
//                           parameters); ours should cost at most 1.3x this
// The chasers start on the arena's ring, run at 3.5 m/s with radius 0.4 m and get the
// target's position every 10 frames; the target runs a Lissajous loop at up to ~6 m/s.
#include "bench/AllocationCounter.h"
#include "bench/navigation/RawCrowd.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "scenes/bencharena/BenchArenaLayout.h"
#include "scenes/bencharena/BenchArenaScene.h"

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

using Layout = scenes::BenchArenaLayout;

struct SourceBox {
    scenes::ArenaBox box;
    NavArea area;
};

std::vector<SourceBox> ArenaBoxes() {
    std::vector<SourceBox> boxes{{Layout::Floor(), NavArea::Walkable}};
    for (const scenes::ArenaBox& wall : Layout::Walls()) boxes.push_back({wall, NavArea::Obstacle});
    for (const scenes::ArenaBox& rock : Layout::Obstacles()) boxes.push_back({rock, NavArea::Obstacle});
    return boxes;
}

constexpr int kChasers = Layout::kChaserCount;
constexpr int kRepathFrames = Layout::kRepathEveryFrames;
constexpr float kFrame = Layout::kStep;
constexpr int kWarmUpFrames = 100;
// Both chases replay the same 3000 frames (a fresh arena after each run of them), so
// their costs compare frame for frame whatever the iteration count.
constexpr int kChaseFrames = 3000;
const float kSnapHalfExtents[3] = {3.0f, 4.0f, 3.0f};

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
        NavigationWorld::Of(runtime).SetBuildSettings(scenes::BenchArenaNavSettings());
        Scene& scene = runtime.scenes().CreateScene("NavBench");
        for (const SourceBox& source : ArenaBoxes()) {
            SceneObject& object = scene.CreateObject("Box");
            object.transform().SetPosition(source.box.centre);
            auto& component = object.AddComponent<NavMeshSource>();
            component.size = source.box.half * 2.0f;
            component.area = source.area;
        }
        for (int k = 0; k < kChasers; ++k) {
            SceneObject& chaser = scene.CreateObject("Chaser");
            chaser.transform().SetPosition(Layout::ChaserStart(k));
            auto& agent = chaser.AddComponent<NavAgent>();
            agent.radius = Layout::kChaserRadius;
            agent.height = Layout::kChaserHeight;
            agent.speed = Layout::kChaserSpeed;
            agent.baseOffset = Layout::kChaserCentreY;
            agents.push_back(&agent);
        }
        NavigationWorld::Of(runtime).EnsureBuilt();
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
        for (const SourceBox& source : ArenaBoxes())
            geometry.AddBox(glm::scale(glm::translate(glm::mat4(1.0f), source.box.centre), source.box.half * 2.0f),
                            source.area);
        mesh = std::move(*NavMeshBuilder::Build(geometry, scenes::BenchArenaNavSettings()));
        query->init(mesh.get(), 2048);
        // The same grid sizing as our layer's crowd, so only the layer's own work differs.
        crowd->init(kChasers, Layout::kChaserRadius * bench::Defaults::kGridRadiusScale, mesh.get());
        bench::UseDefaultAvoidance(*crowd);
        const dtCrowdAgentParams params =
            bench::ChaserParams(Layout::kChaserRadius, Layout::kChaserHeight, Layout::kChaserSpeed);
        for (int k = 0; k < kChasers; ++k) {
            const glm::vec3 p = Layout::ChaserStart(k);
            const float onFloor[3] = {p.x, p.y - Layout::kChaserCentreY, p.z};
            crowd->addAgent(onFloor, &params);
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
    auto& world = NavigationWorld::Of(arena.runtime);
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
        const NavStats& stats = NavigationWorld::Of(arena->runtime).stats();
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
