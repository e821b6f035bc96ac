/*
 * Starts the AppsFlyer client and turns typed event parameters into text before handing them over;
 * a name-only report becomes a one-entry dictionary and joins the same conversion path.
 */
#include "statistics/AppsFlyerHandler.h"

#include "engine/platform/InstallationConfig.h"
#include "statistics/AnalyticsBackend.h"

namespace statistics {

void AppsFlyerHandler::Initialize() {
    AnalyticsClient& client = AnalyticsBackend::Current()->appsFlyer();
    client.SetKey(_devKey);
    client.SetDebug(true);
    client.SetAppId(engine::InstallationConfig::Current()->packageId);
    client.Start(_devKey, kCallbackObjectName);
}

void AppsFlyerHandler::ReportEvent(const std::string& message) {
    EventParameters parameters;
    parameters[message] = std::string("1");
    ReportEvent(message, parameters);
}

void AppsFlyerHandler::ReportEvent(const std::string& message, const EventParameters& parameters) {
    StringParameters flat;
    // A null value makes ParamText throw here, before the client is called, so no half-converted
    // event goes out.
    for (const auto& [key, value] : parameters) flat[key] = ParamText(value);
    AnalyticsBackend::Current()->appsFlyer().ReportEvent(message, flat);
}

}  // namespace statistics
