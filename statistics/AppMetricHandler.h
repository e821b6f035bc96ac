#pragma once
// AppMetricHandler: the AppMetrica back-end. Hands events to the service's shared client
// (AnalyticsBackend::Current()->appMetrica()), which carries its own configuration, so
// there is nothing to initialise.
//
//   Statistic::Initialize({Statistic::Type::AppMetrica});   // makes one of these
#include "statistics/IStatisticHandler.h"

namespace statistics {

class AppMetricHandler : public IStatisticHandler {
public:
    void Initialize() override {}
    void ReportEvent(const std::string& message) override;
    void ReportEvent(const std::string& message, const EventParameters& parameters) override;
    Statistic::Type GetType() const override { return Statistic::Type::AppMetrica; }
};

}  // namespace statistics
