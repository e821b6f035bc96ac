/*
 * Holds the peaks of 16-bit audio under kCeiling with one gain that drops at once and recovers
 * exponentially. The gain carries over between Process calls, so a sound split across buffers is
 * limited as one stream.
 */
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate)
    : _release(1.0f - std::exp(-1.0f / (static_cast<float>(std::max(sampleRate, 1)) * kReleaseSeconds))) {}

void PeakLimiter::Process(std::int16_t* samples, std::size_t count, int channels) {
    const auto width = static_cast<std::size_t>(std::max(channels, 1));
    for (std::size_t frame = 0; frame + width <= count; frame += width) {
        int peak = 0;
        for (std::size_t c = 0; c < width; ++c) peak = std::max(peak, std::abs(static_cast<int>(samples[frame + c])));
        // Recovery comes before the peak test, so a gain raised too far is cut back within the
        // same frame. A peak of 32768 at gain 1 gives 29100 / 32768, about 0.89.
        _gain += (1.0f - _gain) * _release;
        // Both channels of a frame take the same gain, so the sound keeps its place.
        if (static_cast<float>(peak) * _gain > kCeiling) _gain = kCeiling / static_cast<float>(peak);
        for (std::size_t c = 0; c < width; ++c)
            samples[frame + c] = static_cast<std::int16_t>(static_cast<float>(samples[frame + c]) * _gain);
    }
}

}  // namespace engine
