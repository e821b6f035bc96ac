#include "engine/device/SdlVibrationService.h"

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {

SdlVibrationService::~SdlVibrationService() {
    if (_haptic) _sdl->HapticClose(_haptic);
    if (_subsystemStarted) _sdl->QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlVibrationService::OpenDevice() {
    if (_haptic) return true;
    if (_subsystemFailed) return false;
    if (!_subsystemStarted) {
        _sdl = SdlLibrary::Get();
        if (!_sdl) {
            Log::Warning(LogTag::Device, "no vibration: {}", SdlLibrary::LoadError());
            _subsystemFailed = true;
            return false;
        }
        if (_sdl->InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            Log::Warning(LogTag::Device, "no vibration: SDL haptics failed to start: {}", _sdl->GetError());
            _subsystemFailed = true;
            return false;
        }
        _subsystemStarted = true;
    }
    // Looked up on every vibration until one is found, so a gamepad plugged in later counts.
    if (_sdl->NumHaptics() <= 0) return false;
    _haptic = _sdl->HapticOpen(0);
    if (!_haptic) return false;
    if (_sdl->HapticRumbleInit(_haptic) != 0) {
        Log::Info(LogTag::Device, "haptic device '{}' cannot rumble: {}", _sdl->HapticName(0), _sdl->GetError());
        _sdl->HapticClose(_haptic);
        _haptic = nullptr;
        _subsystemFailed = true;  // the same device would refuse again on every call
        return false;
    }
    return true;
}

void SdlVibrationService::Vibrate(std::int32_t milliseconds) {
    // SDL takes an unsigned length: a negative one would mean "rumble for ever".
    if (milliseconds <= 0) return;
    if (!OpenDevice()) return;
    if (_sdl->HapticRumblePlay(_haptic, 1.0f, static_cast<Uint32>(milliseconds)) != 0) {
        // The device went away (unplugged): look for one again next time.
        _sdl->HapticClose(_haptic);
        _haptic = nullptr;
    }
}

}  // namespace engine
