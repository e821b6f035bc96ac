// BM_PlayerFrame: one frame of the test arena while the sheep aims and dashes: every
// 120 frames a press, a drag of 0.6 of the stick in a quarter turn from the last (up,
// right, down, left: the sheep runs a square and never reaches a wall or a heart), a
// release, then the dash and its coasting. allocs_per_frame must stay 0.
#include "bench/AllocationCounter.h"
#include "bench/BenchRuntime.h"
#include "engine/device/Vibration.h"
#include "engine/input/InputSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/player/PlayerController.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCycle = 120;
constexpr int kDragFrames = 10;

// Pointer events computed from the frame number: a script would allocate per event.
class DashLoop final : public engine::InputSource {
public:
    void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override {
        const int phase = int(frame % kCycle);
        static constexpr glm::vec2 kDirections[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        const glm::vec2 direction = kDirections[(frame / kCycle) % 4];
        const glm::vec2 press{360, 400};
        const glm::vec2 aim = press + direction * (0.6f * 120.0f * float(std::min(phase, kDragFrames)) / kDragFrames);
        if (phase == 0) out.push_back({engine::InputEventType::PointerDown, engine::kMouseId, press});
        else if (phase < kDragFrames)
            out.push_back({engine::InputEventType::PointerMove, engine::kMouseId, aim});
        else if (phase == kDragFrames)
            out.push_back({engine::InputEventType::PointerUp, engine::kMouseId, aim});
    }
};

class SilentVibrator final : public engine::VibrationService {
public:
    void Vibrate(std::int32_t) override {}
};

void BM_PlayerFrame(benchmark::State& state) {
    bench::BenchRuntime runtime({.seed = 1});
    game::RegisterGameTypes();
    engine::Vibration::Of(runtime).Install<SilentVibrator>();
    if (const engine::Result<> loaded = runtime.scenes().LoadSceneNow("PlayerArena"); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    auto* sheep = runtime.scenes().GetScene("PlayerArena")->Find("Sheep")->GetComponent<game::PlayerController>();
    sheep->Initialize({0, 0, 0});
    DashLoop input;
    engine::InputSystem::Of(runtime).SetSource(&input);
    for (int i = 0; i < 8 * kCycle; ++i) runtime.Step();  // two laps of the square

    int dashes = 0;
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        runtime.Step();
        dashes += sheep->CanDamage() && engine::Time::FrameCount() % kCycle == kDragFrames + 2;
    }
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    state.counters["dashes"] = dashes;
    state.counters["lives"] = sheep->Lives();  // 10: the laps touch nothing that hurts
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
