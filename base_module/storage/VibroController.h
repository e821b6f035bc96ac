#pragma once
// VibroController: short device vibrations that honour the player's vibration flag.
//
//   VibroController::Vibrate(100);   // nothing at all when Storage::VibroEnabled() is false
//
// The call goes to the runtime's engine::Vibration service (tests install a recording fake).
#include <cstdint>

namespace base_module {

class VibroController {
public:
    VibroController() = delete;
    /// `milliseconds` goes to the device unchanged.
    static void Vibrate(std::int32_t milliseconds);
};

}  // namespace base_module
