// BM_EnemiesHunt: one frame of the test arena with eight enemies (two of each kind)
// hunting a sheep that stands still in the middle: agents on the navmesh, line tests,
// bites through the animation events, needles from the pool. The sheep's lives are
// topped up so the hunt never ends. allocs_per_frame counts everything in the frame,
// the sheep's blink routine started by each hit included; allocs_per_quiet_frame only
// the frames without a hit, so the hunt's own cost shows (0).
#include "bench/AllocationCounter.h"
#include "base_module/pool/ObjectsPool.h"
#include "bench/BenchRuntime.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/device/Vibration.h"
#include "game/RegisterGameTypes.h"
#include "game/enemies/Enemy.h"
#include "game/data/ObjectsType.h"
#include "game/player/PlayerController.h"

#include <benchmark/benchmark.h>

namespace {

class SilentVibrator final : public engine::VibrationService {
public:
    void Vibrate(std::int32_t) override {}
};

// The arena's ground walkable, its walls obstacles; a pool of every kind.
engine::Result<> SetUp(engine::Runtime& runtime, engine::Scene& scene) {
    scene.Find("Arena/Ground")->AddComponent<engine::NavMeshSource>().size = {10, 0.2f, 10};
    for (const char* wall :
         {"Arena/WallNorth", "Arena/WallSouth", "Arena/WallEast", "Arena/WallWest", "Arena/SpikeWall"})
        scene.Find(wall)->AddComponent<engine::NavMeshSource>().area = engine::NavArea::Obstacle;
    auto owned = std::make_unique<engine::SceneObject>("Pool");
    auto& pool = owned->AddComponent<base_module::ObjectsPool>();
    for (int kind = 0; kind <= 4; ++kind) {
        auto t = engine::AssetDatabase::Of(runtime).LoadTemplate(std::string("templates/enemies/") +
                                                                 game::ObjectsTypeName(game::ObjectsType(kind)));
        if (!t) return engine::Failure(t.error());
        pool.Pools.push_back({kind, *t, 4});
    }
    scene.AddRoot(std::move(owned));
    return {};
}

void BM_EnemiesHunt(benchmark::State& state) {
    bench::BenchRuntime runtime({.seed = 1});
    game::RegisterGameTypes();
    engine::Vibration::Of(runtime).Install<SilentVibrator>();
    engine::Result<> ready = runtime.scenes().LoadSceneNow("PlayerArena");
    if (ready) ready = SetUp(runtime, *runtime.scenes().GetScene("PlayerArena"));
    if (!ready) {
        state.SkipWithError(ready.error().c_str());
        return;
    }
    auto* sheep = runtime.scenes().GetScene("PlayerArena")->Find("Sheep")->GetComponent<game::PlayerController>();
    sheep->Initialize({0, 0, 0});
    constexpr game::ObjectsType kKinds[] = {game::ObjectsType::Wolf, game::ObjectsType::Fox,
                                            game::ObjectsType::Headgehog, game::ObjectsType::Bear};
    int placed = 0;
    for (game::ObjectsType kind : kKinds)
        for (float side : {-7.0f, 7.0f}) {
            const int row = placed++ / 2;  // a row of two, one each side
            const glm::vec3 at{side, 0, -7.0f + 4.5f * float(row)};
            base_module::ObjectsPool::Current()->SpawnObject<game::Enemy>(int(kind), at, {0, 0, 0})->Initialize(sheep);
        }
    std::int64_t livesLost = 0, quietFrames = 0, quietAllocs = 0;
    const auto frame = [&] {
        if (sheep->Lives() < 4) sheep->SetLives(10);
        const std::int32_t lives = sheep->Lives();
        const auto allocs = bench::AllocationCount();
        runtime.Step();
        livesLost += lives - sheep->Lives();
        // Frames without a hit: the hunt itself (chasing, line tests, attacks started, needles fired).
        if (lives == sheep->Lives()) ++quietFrames, quietAllocs += std::int64_t(bench::AllocationCount() - allocs);
    };
    for (int i = 0; i < 600; ++i) frame();  // all of them in reach and attacking
    bench::SettleUntilQuiet(frame);

    livesLost = quietFrames = quietAllocs = 0;
    const auto before = bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    state.counters["lives_lost_per_frame"] = double(livesLost) / double(state.iterations());
    state.counters["allocs_per_quiet_frame"] = quietFrames ? double(quietAllocs) / double(quietFrames) : 0.0;
}
BENCHMARK(BM_EnemiesHunt)->Unit(benchmark::kMicrosecond);

}  // namespace
