/*
 * Turns reported events into outbox entries and hands the key and app id to the uploader. Both
 * ReportEvent overloads serialise their parameters and meet in Queue, while SetKey and Start meet
 * in ApplyKey; no call here sends anything itself.
 */
#include "statistics/AnalyticsClient.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace statistics {

// Keeps references to the outbox, uploader and clock, so all three must outlive the client.
AnalyticsClient::AnalyticsClient(std::string service, AnalyticsOutbox& outbox, AnalyticsUploader& uploader,
                                 const AnalyticsClock& clock)
    : _service(std::move(service)), _outbox(outbox), _uploader(uploader), _clock(clock) {}

// Before Start the key is only remembered and the uploader gets an empty one; after it, a new key
// replaces the old at once.
void AnalyticsClient::SetKey(std::string key) {
    _key = std::move(key);
    ApplyKey();
}

void AnalyticsClient::SetAppId(std::string appId) { _uploader.SetAppId(std::move(appId)); }

void AnalyticsClient::Start(std::string key, std::string callbackObjectName) {
    _key = std::move(key);
    _callbackObjectName = std::move(callbackObjectName);
    // Set before ApplyKey, which would otherwise pass an empty key.
    _started = true;
    ApplyKey();
}

// Uploads wait for Start: until then the uploader has no key and leaves the outbox alone.
void AnalyticsClient::ApplyKey() { _uploader.SetKey(_started ? _key : std::string()); }

bool AnalyticsClient::ReportEvent(std::string_view name, const EventParameters& parameters) {
    return Queue(name, ParamsToJson(parameters).dump());
}

bool AnalyticsClient::ReportEvent(std::string_view name, const StringParameters& parameters) {
    return Queue(name, ParamsToJson(parameters).dump());
}

bool AnalyticsClient::Queue(std::string_view name, const std::string& paramsJson) {
    if (_debug) engine::Log::Info(engine::LogTag::Analytics, "{} event '{}'", _service, name);
    // Add returns an empty id on failure. True can still mean that an older event was dropped to
    // make room.
    return !_outbox.Add(_service, name, paramsJson, _clock.UnixSeconds()).empty();
}

}  // namespace statistics
