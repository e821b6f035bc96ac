#pragma once
// Counts heap allocations in the bench binary: malloc, calloc and realloc (which
// AllocationCounter.cpp replaces, so operator new counts too) and Bullet's, Detour's and
// Recast's allocator hooks. Report allocations per frame with AllocsPerFrame:
//
//   const auto before = bench::AllocationCount();
//   for (auto _ : state) runtime.Step();
//   state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
//
// A benchmark that keeps one world settles it first with SettleUntilQuiet, so the count
// starts once the libraries' arrays have reached their high-water mark.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

/// Runs `frame` until `quietFrames` frames in a row allocate nothing, at most `maxFrames`
/// frames; false when the heap never went quiet (the benchmark then counts from there).
template <class Frame>
bool SettleUntilQuiet(Frame&& frame, int quietFrames = 1000, int maxFrames = 30000) {
    int quiet = 0;
    for (int i = 0; i < maxFrames && quiet < quietFrames; ++i) {
        const std::uint64_t before = AllocationCount();
        frame();
        quiet = AllocationCount() == before ? quiet + 1 : 0;
    }
    return quiet >= quietFrames;
}

inline double AllocsPerFrame(std::uint64_t before, const benchmark::State& state) {
    const auto frames = state.iterations();
    return frames ? double(AllocationCount() - before) / double(frames) : 0.0;
}

}  // namespace bench
