#pragma once
// RecordingVibrationService: a vibrator for tests that only remembers each call.
//
//   auto& vibrator = Vibration::Of(runtime).Install<RecordingVibrationService>();
//   ... play ...
//   EXPECT_EQ(vibrator.calls, std::vector<std::int32_t>{100});
#include "engine/device/VibrationService.h"

#include <vector>

namespace engine {

class RecordingVibrationService final : public VibrationService {
public:
    void Vibrate(std::int32_t milliseconds) override { calls.push_back(milliseconds); }

    std::vector<std::int32_t> calls;  ///< every length asked for, in order
};

}  // namespace engine
