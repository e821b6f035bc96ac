// BM_PoolSpawnReturn: 1,000 copies handed out from one pool id, one frame run with
// them active (each has a per-frame moment), then all handed back. allocs_per_frame
// must be 0 once the pool holds its 1,000 copies.
#include "base_module/RegisterBaseModuleTypes.h"
#include "bench/AllocationCounter.h"
#include "base_module/pool/ObjectsPool.h"
#include "bench/BenchRuntime.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::SceneObject;

class Ticker : public engine::Component {
public:
    int frames = 0;
    void OnUpdate() override { ++frames; }
};

constexpr int kCopies = 1000;

void BM_PoolSpawnReturn(benchmark::State& state) {
    bench::BenchRuntime runtime({.seed = 1});
    engine::TypeRegistry::Global().Component<Ticker>("BenchTicker");
    base_module::RegisterBaseModuleTypes();
    auto t = std::make_shared<engine::Template>();
    t->path = "bench/Ticker";
    t->root = {{"name", "Ticker"}, {"components", {{{"type", "BenchTicker"}}}}};

    auto owned = std::make_unique<SceneObject>("Pool");
    auto& pool = owned->AddComponent<base_module::ObjectsPool>();
    pool.Pools.push_back({0, t, 16});  // the rest grows on demand in the warm-up
    runtime.scenes().CreateScene("Bench").AddRoot(std::move(owned));

    std::vector<Ticker*> out;
    out.reserve(kCopies);
    auto cycle = [&] {
        for (int i = 0; i < kCopies; ++i) {
            const int column = i % 40, row = i / 40;
            out.push_back(pool.SpawnObject<Ticker>(0, {float(column), 0.0f, float(row)}, {0.0f, float(i), 0.0f}));
        }
        runtime.Step();
        for (Ticker* ticker : out) pool.ReturnToPool(&ticker->sceneObject());
        out.clear();
    };
    for (int i = 0; i < 3; ++i) cycle();
    if (pool.WaitingCount(0) != std::size_t(kCopies)) {
        state.SkipWithError("the pool does not hold its copies after the warm-up");
        return;
    }
    const auto before = bench::AllocationCount();
    for (auto _ : state) cycle();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    state.counters["copies"] = double(pool.Container(0)->ChildCount());
}
BENCHMARK(BM_PoolSpawnReturn)->Unit(benchmark::kMicrosecond);

}  // namespace
