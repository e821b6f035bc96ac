#include "engine/device/Vibration.h"

#include "engine/core/Runtime.h"
#include "engine/device/SdlVibrationService.h"

namespace engine {

Vibration::Vibration(Runtime& runtime) : _headless(runtime.config().headless) {}

Vibration& Vibration::Of(Runtime& runtime) { return Service<Vibration>(runtime); }

Vibration* Vibration::Current() { return CurrentService<Vibration>(); }

Vibration::~Vibration() = default;

void Vibration::Vibrate(std::int32_t milliseconds) {
    if (!_service) {
        // Headless runs have no device and must never start SDL subsystems.
        if (_headless) return;
        _service = std::make_unique<SdlVibrationService>();
    }
    _service->Vibrate(milliseconds);
}

}  // namespace engine
