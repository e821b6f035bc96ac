#pragma once
// BusyLevel: the shipped level 10 in play with 8 enemies alive chasing and biting a sheep
// that is kept alive, for the benchmarks of a busy frame (the match alone, or drawn with
// its HUD in a window).
//
//   bench::BenchRuntime runtime({.seed = 31231242});
//   bench::BusyLevel level(runtime);
//   if (!level.Start(state, bench::BusyLevel::Hud::Shown)) return;   // the state says why
//   for (auto _ : state) level.Step();

#include <benchmark/benchmark.h>

#include <cstdint>

namespace engine {
class Runtime;
}
namespace game {
class GameController;
}

namespace bench {

inline constexpr std::int32_t kBusyLevel = 10;

/// "GameScene" loaded with a silent vibrator and level 10 stored as the current level:
/// its controller, or null with the state skipped and told why.
game::GameController* LoadMainScene(engine::Runtime& runtime, benchmark::State& state);

class BusyLevel {
public:
    enum class Hud { None, Shown };

    explicit BusyLevel(engine::Runtime& runtime) : _runtime(runtime) {}

    /// Loads "GameScene", starts level 10 (through the game screen with Hud::Shown, so
    /// its HUD is up; else on the controller alone) and plays until 8 enemies are alive
    /// and have settled. False, with the state skipped and told why, when it cannot.
    bool Start(benchmark::State& state, Hud hud);
    /// One frame; the sheep's lives are topped up so the match never ends.
    void Step();
    int Alive() const;

private:
    engine::Runtime& _runtime;
    game::GameController* _controller = nullptr;
};

}  // namespace bench
