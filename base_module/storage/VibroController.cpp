/*
 * Passes a vibration request on to the current runtime's device service, reading the stored flag
 * on each call.
 */
#include "base_module/storage/VibroController.h"

#include "base_module/storage/Storage.h"
#include "engine/device/Vibration.h"

namespace base_module {

void VibroController::Vibrate(std::int32_t milliseconds) {
    if (!Storage::VibroEnabled()) return;
    engine::Vibration::Current()->Vibrate(milliseconds);
}

}  // namespace base_module
