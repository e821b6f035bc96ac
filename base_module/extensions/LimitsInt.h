#pragma once
// LimitsInt: a designer-set range of integers, both ends included. Nothing forces
// min <= max.
//
//   LimitsInt count{1, 3};
//   int n = count.Random();              // 1, 2 or 3, from the engine's generator
//   float mid = count.Avarage();         // 2: integer halving, then float
#include "engine/core/Random.h"

#include <cstdint>

namespace base_module {

struct LimitsInt {
    std::int32_t min = 0;
    std::int32_t max = 0;

    /// (min + max) / 2 in integer arithmetic (toward zero): 1 and 4 give 2, not 2.5.
    float Avarage() const { return static_cast<float>((min + max) / 2); }
    /// A draw in [min, max], max included.
    std::int32_t Random() const { return engine::Random::Range(min, max + 1); }
    bool InLimmits(std::int32_t value) const { return min <= value && value <= max; }
};

}  // namespace base_module
