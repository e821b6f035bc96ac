#pragma once
// Vibration: the runtime's entry to the device vibrator. It passes each call to the
// installed VibrationService; until one is installed it makes its own on first use:
// SDL haptics in a window, nothing at all in a headless run.
//
//   Vibration::Current()->Vibrate(100);
//   auto& fake = Vibration::Of(runtime).Install<RecordingVibrationService>();
#include "engine/device/VibrationService.h"

#include <memory>
#include <utility>

namespace engine {

class Runtime;

class Vibration {
public:
    explicit Vibration(Runtime& runtime);
    ~Vibration();

    /// The runtime's vibration, made on first use.
    static Vibration& Of(Runtime& runtime);
    /// The current runtime's vibration, for a caller that holds no runtime; null without one.
    static Vibration* Current();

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
