// Match benchmarks on the shipped content:
// BM_MatchFrameBusy: one whole headless frame of level 10 with 8 enemies alive chasing
//   and biting an idle sheep (kept alive); allocs_per_frame must stay 0.
// BM_LevelLoad: StartGame() on "Level-10" in a fresh main scene until onGameStarted
//   (scene file read, objects built, navmesh built, sheep placed, spawner started).
// BM_NavmeshBuildLevel10: the navmesh build alone for the same level's sources.
#include "app/RegisterTypes.h"
#include "bench/AllocationCounter.h"
#include "base_module/BaseModuleTypes.h"
#include "base_module/camera/CameraFollower.h"
#include "base_module/extensions/ExtensionTypes.h"
#include "base_module/localization/LocalizationTypes.h"
#include "base_module/tools/WidgetTypes.h"
#include "base_module/windows/WindowsTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Vibration.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/game/GameController.h"
#include "game/game/MatchTypes.h"
#include "game/player/PlayerController.h"
#include "game/scenery/SceneryTypes.h"
#include "game/windows/RegisterWindowTypes.h"
#include "game/user/UserData.h"
#include "statistics/Statistic.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::int32_t kLevel = 10;

class SilentVibrator final : public engine::VibrationService {
public:
    void Vibrate(std::int32_t) override {}
};


// A runtime with "GameScene" loaded and level 10 stored; null (with the state told) on error.
game::GameController* LoadMain(engine::Runtime& runtime, benchmark::State& state) {
    runtime.Service<engine::Vibration>().Install<SilentVibrator>();
    std::string error;
    if (!runtime.scenes().LoadSceneNow("GameScene", &error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    auto* controller = runtime.scenes().FindComponent<game::GameController>();
    if (!controller) state.SkipWithError("GameScene has no GameController");
    game::UserData::Instance().SetCurrentLevel(kLevel);
    return controller;
}

void BM_MatchFrameBusy(benchmark::State& state) {
    app::RegisterTypes();
    engine::Runtime runtime({.seed = 31231242});
    game::GameController* controller = LoadMain(runtime, state);
    if (!controller) return;
    game::PlayerController* sheep = controller->player.Get();
    controller->StartGame();
    auto keepAlive = [&] {
        if (sheep->Lives() < 5) sheep->SetLives(10);
    };
    for (int i = 0; i < 6000 && controller->AliveCount() < 8; ++i) {
        runtime.Step();
        keepAlive();
    }
    if (controller->AliveCount() < 8) {
        state.SkipWithError("level 10 never had 8 enemies alive");
        return;
    }
    for (int i = 0; i < 200; ++i) {  // let paths, crowd and animation buffers settle
        runtime.Step();
        keepAlive();
    }
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        runtime.Step();
        keepAlive();
    }
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    state.counters["alive"] = controller->AliveCount();
}
BENCHMARK(BM_MatchFrameBusy)->Unit(benchmark::kMicrosecond);

void BM_LevelLoad(benchmark::State& state) {
    app::RegisterTypes();
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<engine::Runtime>(engine::RuntimeConfig{.seed = 31231242});
        game::GameController* controller = LoadMain(*runtime, state);
        if (!controller) return;
        bool started = false;
        controller->onGameStarted.Subscribe([&] { started = true; });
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
    app::RegisterTypes();
    engine::Runtime runtime({.seed = 1});
    auto& nav = runtime.Service<engine::NavigationWorld>();
    std::string error;
    if (!runtime.scenes().LoadSceneNow(game::GameController::LevelSceneName(kLevel), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(nav.Rebuild());
    state.counters["polygons"] = nav.stats().polygons;
}
BENCHMARK(BM_NavmeshBuildLevel10)->Unit(benchmark::kMillisecond);

}  // namespace
