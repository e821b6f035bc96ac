/*
 * Fans analytics events out to the handlers held in a per-runtime Registry. On creation the
 * component stores the AppsFlyer key there, then Initialize builds the handlers that read it. The
 * SendEvent overloads end in Dispatch, which walks that list with an optional type filter. An
 * event sent before registration reaches no handler and is not kept for later.
 */
#include "statistics/Statistic.h"

#include "base_module/extensions/Utils.h"
#include "base_module/storage/Storage.h"
#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/platform/InstallationConfig.h"
#include "statistics/AnalyticsBackend.h"
#include "statistics/AppMetricHandler.h"
#include "statistics/AppsFlyerHandler.h"
#include "statistics/IStatisticHandler.h"
#include "statistics/StatEvents.h"

#include <algorithm>

namespace statistics {

// The per-runtime part of the dispatcher: made on the first registration, destroyed
// with the runtime (and its handlers with it).
struct Statistic::Registry {
    explicit Registry(engine::Runtime&) {}
    std::vector<std::unique_ptr<IStatisticHandler>> handlers;
    /// The developer key the Statistic component chose for AppsFlyer (never logged).
    std::string appsFlyerDevKey;
};

namespace {

using HandlerList = std::vector<std::unique_ptr<IStatisticHandler>>;

constexpr std::string_view kAppsFlyerPrefix = "ap_";

bool Contains(const std::vector<Statistic::Type>& types, Statistic::Type type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Walks the handlers in registration order; `filter` null reaches all of them. A report
// that throws is dropped without a word, as the contract with the back-ends says.
template <class Report>
void Dispatch(const HandlerList& handlers, const std::vector<Statistic::Type>* filter, Report&& report) {
    // The index stays valid if a report registers another handler and the vector grows, where an
    // iterator could dangle. The reference below points at the heap object, which growth does not
    // move.
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        IStatisticHandler& handler = *handlers[i];
        // An empty type list matches no handler, unlike a null filter.
        if (filter && !Contains(*filter, handler.GetType())) continue;
        try {
            report(handler);
        } catch (...) {
        }
    }
}

// Builds the dictionary for a group with a single event: "progress" and "progress_load_level" go
// out as group "progress" with {"progress_load_level": 1}.
EventParameters OneEntry(const std::string& eventName) {
    EventParameters parameters;
    parameters[eventName] = std::int32_t{1};
    return parameters;
}

}  // namespace

const HandlerList& Statistic::Handlers() {
    // Returned by reference when there is no registry, so it must outlive the call; Dispatch then
    // loops zero times.
    static const HandlerList none;
    const Registry* registry = engine::FindCurrentService<Registry>();
    return registry ? registry->handlers : none;
}

void Statistic::Initialize(const std::vector<Type>& types) {
    Registry& registry = *engine::CurrentService<Registry>();
    // Types are not checked for repeats: one listed twice, or passed again in a later call, gets a
    // second handler and its events are reported twice.
    for (Type type : types) {
        std::unique_ptr<IStatisticHandler> handler;
        switch (type) {
            // The handler takes its own copy of the key, so the key must be in the registry by
            // now; a later change does not reach this handler.
            case Type::AppsFlyer: handler = std::make_unique<AppsFlyerHandler>(registry.appsFlyerDevKey); break;
            case Type::AppMetrica: handler = std::make_unique<AppMetricHandler>(); break;
        }
        // Reached by a number cast to Type that matches no case; it is logged and the remaining
        // types still get their handlers.
        if (!handler) {
            engine::Log::Warning(engine::LogTag::Analytics, "Statistic network {} not implemented yet",
                                 static_cast<std::int32_t>(type));
            continue;
        }
        // Registration comes last, so a handler that throws here is destroyed with its unique_ptr,
        // while those registered before it stay.
        handler->Initialize();
        registry.handlers.push_back(std::move(handler));
    }
}

std::int32_t Statistic::GetUnixSeconds() {
    const AnalyticsBackend* backend = AnalyticsBackend::Current();
    // Without a backend the system clock answers, so a stamp can still be taken.
    const AnalyticsClock& clock = backend ? backend->clock() : AnalyticsClock::System();
    return base_module::Utils::ToUnixStamp(clock.UnixSeconds());
}

void Statistic::SendEvent(const std::string& eventName) {
    Dispatch(Handlers(), nullptr, [&](IStatisticHandler& handler) {
        // This overload alone adds the prefix: "start" reaches AppsFlyer as "ap_start" and
        // AppMetrica as "start", while "ap_start" is not prefixed twice.
        if (handler.GetType() == Type::AppsFlyer && !eventName.starts_with(kAppsFlyerPrefix))
            handler.ReportEvent(std::string(kAppsFlyerPrefix) + eventName);
        else
            handler.ReportEvent(eventName);
    });
}

void Statistic::SendEvent(const std::string& eventName, const std::vector<Type>& types) {
    Dispatch(Handlers(), &types, [&](IStatisticHandler& handler) { handler.ReportEvent(eventName); });
}

void Statistic::SendEvent(const std::string& eventGroup, const std::string& eventName) {
    // OneEntry's return type selects the EventParameters overload, so this does not call itself.
    SendEvent(eventGroup, OneEntry(eventName));
}

void Statistic::SendEvent(const std::string& eventGroup, const std::string& eventName, const std::vector<Type>& types) {
    SendEvent(eventGroup, OneEntry(eventName), types);
}

void Statistic::SendEvent(const std::string& eventGroup, const EventParameters& eventDict) {
    Dispatch(Handlers(), nullptr, [&](IStatisticHandler& handler) { handler.ReportEvent(eventGroup, eventDict); });
}

void Statistic::SendEvent(const std::string& eventGroup, const EventParameters& eventDict,
                          const std::vector<Type>& types) {
    Dispatch(Handlers(), &types, [&](IStatisticHandler& handler) { handler.ReportEvent(eventGroup, eventDict); });
}

void Statistic::OnCreate() {
    const std::string& configured = engine::InstallationConfig::Current()->appsflyerDevKey;
    // A non-empty installation key wins over the authored one. It has to be stored before
    // Initialize below, which copies it into the handler.
    engine::CurrentService<Registry>()->appsFlyerDevKey = configured.empty() ? appsFlyerDevKey : configured;
    std::vector<Type> types;
    if (appMetrica) types.push_back(Type::AppMetrica);
    if (appsFlyer) types.push_back(Type::AppsFlyer);
    Initialize(types);
}

void Statistic::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) return;
    using base_module::Storage;
    // A missing stamp counts as a visit that is due. A stamp 1200 s old still holds the report
    // back; one 1201 s old lets it through.
    const std::string_view key = Storage::Keys::fsVisit;
    // Stamps wrap in 2038; their difference, taken the short way round, does not.
    if (Storage::HasKey(key) &&
        base_module::Utils::SecondsBetween(Storage::GetInt(key, 0), GetUnixSeconds()) <= kVisitIntervalSeconds)
        return;
    // The type list selects the filtered overload, so the name stays "fs_visit" without the
    // prefix. Dispatch returns no outcome, so the new stamp records the attempt, not a delivery.
    SendEvent(std::string(StatEvents::FsVisit), {Type::AppsFlyer});
    // The stamp rides along with the store's next save; it needs none of its own.
    Storage::SetIntWithoutSave(key, GetUnixSeconds());
}

}  // namespace statistics
