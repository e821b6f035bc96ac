/*
 * Checks that a vibration request in a headless run leaves no service installed and SDL's haptic
 * subsystem down, and that an installed service receives the requested lengths in order, zero and
 * negative ones included.
 */
#include "engine/device/RecordingVibrationService.h"
#include "engine/device/Vibration.h"
#include "tests/support/TestRuntime.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vibration, HeadlessRunMakesNoDeviceAndNeverStartsSdlHaptics) {
    testing::TestRuntime rt;  // headless
    auto& vibration = Vibration::Of(rt.runtime());
    vibration.Vibrate(100);
    EXPECT_EQ(vibration.Installed(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u);
}

TEST(Vibration, InstalledServiceGetsEveryLengthUnchanged) {
    testing::TestRuntime rt;
    auto& vibration = Vibration::Of(rt.runtime());
    auto& recorder = vibration.Install<RecordingVibrationService>();
    vibration.Vibrate(100);
    vibration.Vibrate(0);
    vibration.Vibrate(-5);
    EXPECT_EQ(recorder.calls, (std::vector<std::int32_t>{100, 0, -5}));
}

}  // namespace
}  // namespace engine
