#pragma once
// PeakLimiter: the last stage of the mix, so no sample the player hears passes a ceiling
// however many sounds meet. A frame that would pass it turns the gain down at once (no
// sample gets through above the ceiling); the gain then comes back up smoothly.
//
//   PeakLimiter limiter(44100);            // ceiling -1 dBFS
//   limiter.Process(samples, count, 2);     // interleaved 16-bit stereo, in place
#include <cstddef>
#include <cstdint>

namespace engine {

class PeakLimiter {
public:
    /// -1 dBFS of a 16-bit sample's full scale, a little under for the rounding.
    static constexpr float kCeiling = 29100.0f;
    /// Seconds for the gain to win back about two thirds of the way to 1.
    static constexpr float kReleaseSeconds = 0.15f;

    explicit PeakLimiter(int sampleRate);

    /// Limits `count` samples of `channels` interleaved channels in place.
    void Process(std::int16_t* samples, std::size_t count, int channels);
    /// The gain now, 0..1 (1: nothing is being turned down).
    float Gain() const { return _gain; }

private:
    float _release;  ///< share of the way back to 1 a frame wins
    float _gain = 1.0f;
};

}  // namespace engine
