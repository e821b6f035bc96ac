// Window fitting and frame pacing: plain arithmetic, no display.
#include "engine/window/FramePacer.h"
#include "engine/window/SdlWindow.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SdlWindow, FitsThePortraitWindowToTheScreen) {
    struct Case {
        glm::ivec2 requested, usable, expected;
    };
    const Case cases[] = {
        {{720, 1280}, {1920, 1440}, {720, 1280}},  // fits: unchanged
        {{720, 1280}, {1280, 720}, {365, 648}},    // a laptop: 90% of the height, aspect kept
        {{720, 1280}, {300, 2000}, {300, 533}},    // narrow screen: the width decides
        {{1280, 720}, {1280, 720}, {1152, 648}},   // landscape too
        {{720, 1280}, {0, 0}, {720, 1280}},        // unknown screen: as asked
    };
    for (const Case& c : cases) EXPECT_EQ(FitWindowSize(c.requested, c.usable), c.expected);
}

TEST(FramePacer, WaitsOutTheTargetPeriodOnlyWithoutVSync) {
    using namespace std::chrono;
    FramePacer pacer;
    const auto t0 = FramePacer::Clock::now();
    ApplicationSettings settings;
    EXPECT_EQ(pacer.NextDelay(settings, t0), FramePacer::Clock::duration::zero());  // vsync on: the swap waits

    settings.vSyncCount = 0;
    settings.targetFrameRate = 50;
    EXPECT_EQ(duration_cast<milliseconds>(pacer.NextDelay(settings, t0)).count(), 20);
    // A frame that took 5 ms of the next period waits the remaining 15.
    EXPECT_EQ(duration_cast<milliseconds>(pacer.NextDelay(settings, t0 + milliseconds(25))).count(), 15);
    // After a stall the pacer starts over instead of racing.
    EXPECT_EQ(duration_cast<milliseconds>(pacer.NextDelay(settings, t0 + milliseconds(500))).count(), 20);

    settings.targetFrameRate = -1;
    EXPECT_EQ(pacer.NextDelay(settings, t0 + seconds(1)), FramePacer::Clock::duration::zero());
}

}  // namespace
}  // namespace engine
