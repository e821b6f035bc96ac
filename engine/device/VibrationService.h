#pragma once
// VibrationService: the device's vibrator, one call per vibration. Implementations: SDL
// haptics on desktop (SdlVibrationService), the phone bridge, and a recording fake for
// tests (RecordingVibrationService). The runtime reaches the installed one through the
// Vibration service:
//
//   Vibration::Of(runtime).Install<RecordingVibrationService>();
#include <cstdint>

namespace engine {

class VibrationService {
public:
    virtual ~VibrationService() = default;
    /// Vibrates for `milliseconds`, passed on as given; returns at once.
    virtual void Vibrate(std::int32_t milliseconds) = 0;
};

}  // namespace engine
