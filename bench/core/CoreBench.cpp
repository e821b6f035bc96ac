// The runtime's own cost: a frame of many trivially updating objects, and resuming many
// waiting routines. Both must allocate nothing per steady-state frame.
#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// One read and one write of the transform per frame, so little besides the runtime's own walk over
// its objects is timed.
class Nudge : public Component {
public:
    void OnUpdate() override { transform().SetLocalPosition(transform().LocalPosition() + glm::vec3(0.001f, 0, 0)); }
};

class Waiter : public Component {
public:
    int resumes = 0;
    // Never returns: each pass suspends at NextFrame and waits again once resumed, so the number
    // of waiting routines stays constant for the whole run.
    Routine Loop() {
        while (true) {
            co_await NextFrame{};
            ++resumes;
        }
    }
};

void BM_Frame1000Objects(benchmark::State& state) {
    Runtime runtime;
    Scene& scene = runtime.scenes().CreateScene("Bench");
    for (int i = 0; i < 1000; ++i) scene.CreateObject("o").AddComponent<Nudge>();
    for (int i = 0; i < 10; ++i) runtime.Step();  // warm up: starts run, lists settle
    // Taken after the warm-up, so creating the 1000 objects and their first updates do not count
    // towards allocs_per_frame.
    const auto before = bench::AllocationCount();
    for (auto _ : state) runtime.Step();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
}
BENCHMARK(BM_Frame1000Objects);

void BM_Routines1000(benchmark::State& state) {
    Runtime runtime;
    Scene& scene = runtime.scenes().CreateScene("Bench");
    for (int i = 0; i < 1000; ++i) {
        auto& waiter = scene.CreateObject("w").AddComponent<Waiter>();
        // Each Loop() call makes a separate coroutine, so 1000 of them wait at once. They are
        // created before the count below and are not charged to the frames.
        waiter.StartRoutine(waiter.Loop());
    }
    for (int i = 0; i < 10; ++i) runtime.Step();
    const auto before = bench::AllocationCount();
    for (auto _ : state) runtime.Step();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
}
BENCHMARK(BM_Routines1000);

}  // namespace
