/*
 * Generates a repeatable pseudo-random sequence from four 32-bit words of state. The values all
 * come from NextUInt and so advance one shared stream, and the static Random functions use the
 * generator of the current Runtime.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace engine {

void RandomGenerator::InitState(std::uint32_t seed) {
    // Spread the seed over the four words with the MT initialisation recurrence, so
    // nearby seeds give unrelated streams and the state is never all zero.
    _s[0] = seed;
    for (std::uint32_t i = 1; i < 4; ++i) _s[i] = 1812433253u * (_s[i - 1] ^ (_s[i - 1] >> 30)) + i;
    // NextUInt maps an all-zero state to itself and would return 0 forever.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[3] = 1;
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint32_t t = _s[0] ^ (_s[0] << 11);
    _s[0] = _s[1];
    _s[1] = _s[2];
    _s[2] = _s[3];
    _s[3] = _s[3] ^ (_s[3] >> 19) ^ t ^ (t >> 8);
    return _s[3];
}

// Keeps 23 bits, which a float holds exactly; dividing by their largest value makes both 0 and 1
// reachable.
float RandomGenerator::Value() { return float(NextUInt() & 0x7FFFFFu) / float(0x7FFFFFu); }

int RandomGenerator::Range(int min, int maxExclusive) {
    // An empty range draws nothing, so the stream does not advance.
    if (maxExclusive <= min) return min;
    // Taken in 64 bits because the difference of two ints can overflow an int. For Range(-2, 3)
    // the span is 5, and a draw of 13 gives 13 % 5 = 3, so the result is 1.
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - min);
    return int(std::int64_t(min) + std::int64_t(NextUInt() % span));
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

std::uint64_t RandomGenerator::StateHash() const {
    return (std::uint64_t(_s[0]) << 32 | _s[1]) ^ (std::uint64_t(_s[2]) << 32 | _s[3]);
}

void Random::InitState(std::uint32_t seed) { Generator().InitState(seed); }
float Random::Value() { return Generator().Value(); }
int Random::Range(int min, int maxExclusive) { return Generator().Range(min, maxExclusive); }
float Random::Range(float min, float max) { return Generator().Range(min, max); }
RandomGenerator& Random::Generator() { return Runtime::Current().random(); }

}  // namespace engine
