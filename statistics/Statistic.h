#pragma once
// Statistic: the one entry for analytics events. The component in the main scene
// registers a handler per enabled service on creation and reports the "fs_visit" event
// to AppsFlyer on a focus gain more than 1200 s after the last one; everything else is
// static and fans events out to the current runtime's registered handlers, optionally
// filtered by type. The handlers belong to the runtime: a new runtime starts with none.
//
//   Statistic::SendEvent(std::string(StatEvents::ProgressGroup), std::string(StatEvents::ProgressLoadLevel),
//                        {Statistic::Type::AppMetrica});
//   Statistic::SendEvent(std::string(StatEvents::ProgressGroup), parameters);   // every handler
//
// Event names come from StatEvents, never spelled at the call.
//
// A handler's failure is dropped silently; the others still receive the event.
#include "engine/core/Component.h"
#include "statistics/EventParameters.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace statistics {

class IStatisticHandler;

class Statistic : public engine::ComponentOf<Statistic> {
public:
    enum class Type : std::int32_t { AppMetrica = 0, AppsFlyer = 1 };

    /// Seconds a visit report must be older than before the next one goes out.
    static constexpr std::int64_t kVisitIntervalSeconds = 1200;

    /// Makes, initialises and registers one handler per entry, in order. A handler whose
    /// Initialize throws ends the call: it and the remaining types are not registered.
    static void Initialize(const std::vector<Type>& types);
    /// Whole seconds since 1970-01-01 UTC on the analytics clock, as a 32-bit stamp that
    /// wraps in 2038 (base_module::Utils); the visit window compares stamps across it.
    static std::int32_t GetUnixSeconds();

    static void SendEvent(const std::string& eventName);
    static void SendEvent(const std::string& eventName, const std::vector<Type>& types);
    static void SendEvent(const std::string& eventGroup, const std::string& eventName);
    static void SendEvent(const std::string& eventGroup, const std::string& eventName, const std::vector<Type>& types);
    static void SendEvent(const std::string& eventGroup, const EventParameters& eventDict);
    static void SendEvent(const std::string& eventGroup, const EventParameters& eventDict,
                          const std::vector<Type>& types);

    /// The current runtime's handlers, in registration order (none without a runtime).
    static const std::vector<std::unique_ptr<IStatisticHandler>>& Handlers();

    void OnCreate() override;
    void OnFocusChanged(bool hasFocus) override;

    // Authored.
    bool appMetrica = false;
    bool appsFlyer = false;
    /// Empty as authored: the installation's configured key fills it (never logged).
    std::string appsFlyerDevKey;

private:
    struct Registry;  // the runtime service that holds the handlers and the AppsFlyer key
};

}  // namespace statistics
