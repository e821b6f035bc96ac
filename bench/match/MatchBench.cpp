// Match benchmarks on the shipped content:
// BM_MatchFrameBusy: one whole headless frame of level 10 with 8 enemies alive chasing
//   and biting an idle sheep (kept alive); allocs_per_frame must stay 0.
// BM_LevelLoad: StartGame() on "Level-10" in a fresh main scene until onGameStarted
//   (scene file read, objects built, baked navmesh loaded, sheep placed, spawner started).
// BM_NavmeshBuildLevel10: the navmesh build alone (in memory, as without a baked mesh)
//   for the same level's sources.
#include "game/RegisterGameTypes.h"
#include "bench/BenchRuntime.h"
#include "bench/AllocationCounter.h"
#include "bench/match/BusyLevel.h"
#include "engine/navigation/NavigationWorld.h"
#include "game/game/GameController.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_MatchFrameBusy(benchmark::State& state) {
    bench::BenchRuntime runtime({.seed = 31231242});
    bench::BusyLevel level(runtime);
    if (!level.Start(state, bench::BusyLevel::Hud::None)) return;
    const auto before = bench::AllocationCount();
    for (auto _ : state) level.Step();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    state.counters["alive"] = level.Alive();
}
BENCHMARK(BM_MatchFrameBusy)->Unit(benchmark::kMicrosecond);

void BM_LevelLoad(benchmark::State& state) {
    game::RegisterGameTypes();
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<bench::BenchRuntime>(engine::RuntimeConfig{.seed = 31231242});
        game::GameController* controller = bench::LoadMainScene(*runtime, state);
        if (!controller) return;
        bool started = false;
        controller->onGameStarted.Subscribe([&] { started = true; });
        // The main scene's first frame bakes the font and starts its screens once per run,
        // not per level: left out.
        runtime->Step();
        state.ResumeTiming();
        controller->StartGame();
        for (int i = 0; i < 100 && !started; ++i) runtime->Step();
        if (!started) state.SkipWithError("Level-10 never started");
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

void BM_NavmeshBuildLevel10(benchmark::State& state) {
    game::RegisterGameTypes();
    bench::BenchRuntime runtime({.seed = 1});
    auto& nav = engine::NavigationWorld::Of(runtime);
    if (const engine::Result<> loaded =
            runtime.scenes().LoadSceneNow(game::GameController::LevelSceneName(bench::kBusyLevel));
        !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMeshBuilder::Build(nav.geometry(), nav.buildSettings()));
    state.counters["polygons"] = nav.stats().polygons;
    state.counters["baked"] = nav.stats().bakedLoads;
}
BENCHMARK(BM_NavmeshBuildLevel10)->Unit(benchmark::kMillisecond);

}  // namespace
