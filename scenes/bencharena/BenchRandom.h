#pragma once
// BenchRandom: the benchmark scene's own random stream, a 32-bit linear congruential
// generator, so every runtime that builds the scene draws the very same numbers.
//
//   BenchRandom random(BenchRandom::kSeed);
//   random.Skip(152);                        // the draws that laid out the obstacles
//   const double x = random.Span(-14.0, 14.0);
//
// s = (1664525 * s + 1013904223) mod 2^32; u = s / 2^32; Span(a, b) = a + (b - a) * u.
#include <cstdint>

namespace scenes {

class BenchRandom {
public:
    static constexpr std::uint32_t kSeed = 20240601u;

    explicit BenchRandom(std::uint32_t seed = kSeed) : _state(seed) {}

    /// The next u in [0, 1).
    double Next() {
        _state = 1664525u * _state + 1013904223u;  // unsigned wrap is the mod 2^32
        return double(_state) / 4294967296.0;
    }
    double Span(double low, double high) { return low + (high - low) * Next(); }
    void Skip(int draws) {
        for (int i = 0; i < draws; ++i) Next();
    }

private:
    std::uint32_t _state;
};

}  // namespace scenes
