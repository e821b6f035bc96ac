#pragma once
// Random: the engine's seeded generator (xorshift128). Same seed, same sequence.
//
//   Random::InitState(31231242);
//   int kind = Random::Range(0, 4);          // 0..3
//   float x = Random::Range(-1.0f, 1.0f);    // inclusive
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0) { InitState(seed); }
    void InitState(std::uint32_t seed);
    std::uint32_t NextUInt();
    /// Uniform in [0, 1].
    float Value();
    /// Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int maxExclusive);
    /// Uniform float in [min, max].
    float Range(float min, float max);
    std::uint64_t StateHash() const;

private:
    std::uint32_t _s[4];
};

class Random {
public:
    static void InitState(std::uint32_t seed);
    static float Value();
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static RandomGenerator& Generator();
};

}  // namespace engine
