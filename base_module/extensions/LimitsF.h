#pragma once
// LimitsF: a designer-set range of floats. Nothing forces min <= max.
//
//   LimitsF speed{2.0f, 4.0f};
//   if (speed.InLimmits(v)) ...          // both ends included
//   float mid = speed.Avarage();         // 3
//   // in a file: "speed": {"min": 2, "max": 4}
#include <cmath>

namespace base_module {

struct LimitsF {
    float min = 0.0f;
    float max = 0.0f;

    float Avarage() const { return (min + max) * 0.5f; }
    /// Both ends included; NaN is in no range.
    bool InLimmits(float value) const { return min <= value && value <= max; }
};

}  // namespace base_module
