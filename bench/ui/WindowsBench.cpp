// The main scene's load and the first opening of its screens, on the shipped content:
// BM_MainSceneLoad: "GameScene" loaded at once in a fresh runtime: the scene file read,
//   the templates it names loaded (the screens' checked, not built), the pool's copies
//   built, the first screen (the licence) opened.
// BM_WindowFirstOpen/<id>: in a fresh main scene, OpenWindow(id) and the frame that
//   shows it: the screen's first build, what a player waits for on its first opening.
#include "bench/BenchRuntime.h"
#include "bench/match/BusyLevel.h"
#include "base_module/windows/WindowsManager.h"
#include "game/RegisterGameTypes.h"
#include "game/windows/WindowType.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_MainSceneLoad(benchmark::State& state) {
    game::RegisterGameTypes();
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<bench::BenchRuntime>(engine::RuntimeConfig{.seed = 31231242});
        state.ResumeTiming();
        if (const engine::Result<> loaded = runtime->scenes().LoadSceneNow("GameScene"); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}
// A fresh runtime an iteration costs more than the part timed: a fixed count keeps the run short.
BENCHMARK(BM_MainSceneLoad)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_WindowFirstOpen(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<bench::BenchRuntime>(engine::RuntimeConfig{.seed = 31231242});
        if (!bench::LoadMainScene(*runtime, state)) return;
        runtime->Step();  // the licence's first frame, with the font baked
        base_module::WindowsManager* windows = base_module::WindowsManager::Current();
        state.ResumeTiming();
        windows->OpenWindow(id);
        runtime->Step();
        state.PauseTiming();
        if (!windows->GetOpennedWindow(id)) state.SkipWithError("the window did not open");
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowFirstOpen)
    ->Arg(game::WindowType::Lobby)
    ->Arg(game::WindowType::Result)
    ->Arg(game::WindowType::HowToPlay)
    ->Arg(game::WindowType::Terms)
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
