/*
 * Runs synthesized stereo sine waves through a PeakLimiter and checks the samples it leaves
 * behind. Process rewrites the buffer in place, so one test keeps a copy to prove that quiet input
 * comes out unchanged. The other passes two buffers through the same limiter, because the gain
 * carried from one call to the next is what it measures.
 */
#include "engine/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;

// `seconds` of a stereo sine at `amplitude` (of full scale), clipped as a mix would be.
std::vector<std::int16_t> Sine(float amplitude, float seconds) {
    std::vector<std::int16_t> out;
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        const float v = amplitude * 32767.0f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / kRate);
        // Clamped before the cast: amplitude 3.0 reaches about 98301, which a 16-bit sample cannot
        // hold. The flattened tops imitate a clipped mix.
        const auto sample = static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
        // Left and right get the same value, so 0.2 s makes 8820 frames but 17640 samples.
        out.push_back(sample);
        out.push_back(sample);
    }
    return out;
}

int Peak(const std::vector<std::int16_t>& samples, std::size_t from = 0) {
    int peak = 0;
    for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

TEST(PeakLimiter, NothingPassesTheCeilingAndQuietSoundsPassUntouched) {
    struct Case {
        const char* name;
        float amplitude;
        bool untouched;
    };
    const Case cases[] = {
        {"quiet", 0.5f, true}, {"just under", 0.88f, true}, {"loud", 1.0f, false}, {"clipped", 3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int16_t> samples = Sine(c.amplitude, 0.2f);
        const std::vector<std::int16_t> before = samples;
        PeakLimiter limiter(kRate);
        limiter.Process(samples.data(), samples.size(), 2);
        EXPECT_LE(Peak(samples), static_cast<int>(PeakLimiter::kCeiling));
        if (c.untouched) {
            EXPECT_EQ(samples, before);
        }
    }
}

TEST(PeakLimiter, TheGainComesBackAfterALoudMoment) {
    PeakLimiter limiter(kRate);
    std::vector<std::int16_t> loud = Sine(2.0f, 0.05f);
    limiter.Process(loud.data(), loud.size(), 2);
    EXPECT_LT(limiter.Gain(), 0.9f) << "turned down to the ceiling";
    std::vector<std::int16_t> quiet = Sine(0.3f, 1.0f);
    limiter.Process(quiet.data(), quiet.size(), 2);
    EXPECT_GT(limiter.Gain(), 0.99f) << "a second later the quiet sound plays at its own level";
    // Only the second half is measured, since the gain is still climbing at the start. The
    // expected peak is about 9830, give or take 328.
    EXPECT_NEAR(Peak(quiet, quiet.size() / 2), 0.3 * 32767, 0.01 * 32767);
}

}  // namespace
}  // namespace engine
