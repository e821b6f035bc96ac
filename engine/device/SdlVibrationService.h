#pragma once
// SdlVibrationService: desktop vibration as a rumble on the first SDL haptic device
// (a gamepad with force feedback). Without a device it does nothing. The haptic
// subsystem starts on the first vibration, not before, so a run that never vibrates
// never touches it.
#include "engine/device/VibrationService.h"

struct _SDL_Haptic;

namespace engine {

struct SdlLibrary;

class SdlVibrationService final : public VibrationService {
public:
    SdlVibrationService() = default;
    ~SdlVibrationService() override;
    SdlVibrationService(const SdlVibrationService&) = delete;
    SdlVibrationService& operator=(const SdlVibrationService&) = delete;

    void Vibrate(std::int32_t milliseconds) override;

private:
    bool OpenDevice();

    const SdlLibrary* _sdl = nullptr;  ///< loaded with the first vibration
    bool _subsystemStarted = false;
    bool _subsystemFailed = false;
    _SDL_Haptic* _haptic = nullptr;
};

}  // namespace engine
