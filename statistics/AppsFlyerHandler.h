#pragma once
// AppsFlyerHandler: the AppsFlyer attribution back-end. Initialize starts the service's
// client with the developer key; reports go out as in-app events whose parameter values
// are all text.
//
//   AppsFlyerHandler handler(devKey);
//   handler.Initialize();
//   handler.ReportEvent("fs_visit");          // in-app event "fs_visit" {"fs_visit": "1"}
#include "statistics/IStatisticHandler.h"

#include <string>

namespace statistics {

class AppsFlyerHandler : public IStatisticHandler {
public:
    /// The name of the object that receives the attribution client's callbacks.
    static constexpr const char* kCallbackObjectName = "AppsFlyerTrackerCallbacks";

    explicit AppsFlyerHandler(std::string devKey) : _devKey(std::move(devKey)) {}

    void Initialize() override;
    void ReportEvent(const std::string& message) override;
    /// Throws std::invalid_argument for a null value (it has no text form).
    void ReportEvent(const std::string& message, const EventParameters& parameters) override;
    Statistic::Type GetType() const override { return Statistic::Type::AppsFlyer; }

private:
    std::string _devKey;
};

}  // namespace statistics
