#pragma once
// LimitsInt: a designer-set range of integers, both ends included. Nothing forces
// min <= max.
//
//   LimitsInt count{1, 3};
//   int n = count.Random();              // 1, 2 or 3, from the engine's generator
//   float mid = count.Avarage();         // 2: integer halving, then float
#include "engine/core/Random.h"

#include <cstdint>
#include <limits>

namespace base_module {

struct LimitsInt {
    std::int32_t min = 0;
    std::int32_t max = 0;

    /// (min + max) / 2 in integer arithmetic (toward zero): 1 and 4 give 2, not 2.5. The
    /// sum is taken in 64 bits, so the ends of the int range give the exact middle.
    float Avarage() const {
        const std::int64_t middle = (std::int64_t{min} + max) / 2;
        return static_cast<float>(middle);
    }
    /// A draw in [min, max], max included: one draw of the engine's generator.
    std::int32_t Random() const {
        constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
        if (max < kTop) return engine::Random::Range(min, max + 1);
        // max + 1 does not fit: draw one lower and shift up, or take a whole 32-bit draw.
        if (min > std::numeric_limits<std::int32_t>::min()) return engine::Random::Range(min - 1, max) + 1;
        return static_cast<std::int32_t>(engine::Random::Generator().NextUInt());
    }
    bool InLimmits(std::int32_t value) const { return min <= value && value <= max; }
};

}  // namespace base_module
