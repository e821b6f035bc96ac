/*
 * Forwards reports to the current backend's AppMetrica client, fetched anew on each call; a
 * name-only report goes out with an empty parameter set.
 */
#include "statistics/AppMetricHandler.h"

#include "statistics/AnalyticsBackend.h"

namespace statistics {

void AppMetricHandler::ReportEvent(const std::string& message) {
    AnalyticsBackend::Current()->appMetrica().ReportEvent(message, EventParameters{});
}

void AppMetricHandler::ReportEvent(const std::string& message, const EventParameters& parameters) {
    AnalyticsBackend::Current()->appMetrica().ReportEvent(message, parameters);
}

}  // namespace statistics
