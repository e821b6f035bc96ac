#pragma once
// Vibration: the runtime's entry to the device vibrator. It passes each call to the
// installed VibrationService; until one is installed it makes its own on first use:
// SDL haptics in a window, nothing at all in a headless run.
//
//   Runtime::Current().Service<Vibration>().Vibrate(100);
//   auto& fake = runtime.Service<Vibration>().Install<RecordingVibrationService>();
#include "engine/device/VibrationService.h"

#include <memory>
#include <utility>

namespace engine {

class Runtime;

class Vibration {
public:
    explicit Vibration(Runtime& runtime);
    ~Vibration();

    void Vibrate(std::int32_t milliseconds);

    void Install(std::unique_ptr<VibrationService> service) { _service = std::move(service); }
    template <class T, class... A>
    T& Install(A&&... args) {
        auto service = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *service;
        _service = std::move(service);
        return ref;
    }
    /// The installed service; null before the first vibration unless one was installed.
    VibrationService* Installed() const { return _service.get(); }

private:
    std::unique_ptr<VibrationService> _service;
    bool _headless;
};

}  // namespace engine
