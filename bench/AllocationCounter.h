#pragma once
// Counts heap allocations in the bench binary: malloc, calloc and realloc (which
// AllocationCounter.cpp replaces, so operator new counts too) and Bullet's, Detour's and
// Recast's allocator hooks. Report allocations per frame with AllocsPerFrame:
//
//   const auto before = bench::AllocationCount();
//   for (auto _ : state) runtime.Step();
//   state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

inline double AllocsPerFrame(std::uint64_t before, const benchmark::State& state) {
    const auto frames = state.iterations();
    return frames ? double(AllocationCount() - before) / double(frames) : 0.0;
}

}  // namespace bench
