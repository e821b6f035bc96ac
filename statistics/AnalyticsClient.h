#pragma once
// AnalyticsClient: the client of one analytics service, the interface the back-end
// handlers call. Every reported event goes into the outbox at once; the service's
// uploader sends it once the client is started with a key and an endpoint is configured.
//
//   AnalyticsClient& client = AnalyticsBackend::Current()->appsFlyer();
//   client.SetKey(devKey); client.SetDebug(true); client.SetAppId(packageId);
//   client.Start(devKey, "AnalyticsCallbacks");
//   client.ReportEvent("fs_visit", StringParameters{{"fs_visit", "1"}});
//
// Debug mode logs each event's name (never its parameters or the key) at info level.
#include "statistics/AnalyticsClock.h"
#include "statistics/AnalyticsOutbox.h"
#include "statistics/AnalyticsUploader.h"
#include "statistics/EventParameters.h"

#include <string>
#include <string_view>

namespace statistics {

class AnalyticsClient {
public:
    AnalyticsClient(std::string service, AnalyticsOutbox& outbox, AnalyticsUploader& uploader,
                    const AnalyticsClock& clock);

    const std::string& service() const { return _service; }

    /// The service key the uploads are made with.
    void SetKey(std::string key);
    void SetDebug(bool on) { _debug = on; }
    bool debug() const { return _debug; }
    void SetAppId(std::string appId);
    /// Starts uploading with `key`; `callbackObjectName` names who receives the service's
    /// callbacks (kept for them; this client raises none yet).
    void Start(std::string key, std::string callbackObjectName = {});
    bool started() const { return _started; }
    const std::string& callbackObjectName() const { return _callbackObjectName; }

    /// Queues the event (also before Start: it waits in the outbox). False when it could
    /// not be stored; the reason is logged.
    bool ReportEvent(std::string_view name, const EventParameters& parameters);
    bool ReportEvent(std::string_view name, const StringParameters& parameters);

private:
    bool Queue(std::string_view name, const std::string& paramsJson);
    void ApplyKey();

    std::string _service;
    AnalyticsOutbox& _outbox;
    AnalyticsUploader& _uploader;
    const AnalyticsClock& _clock;
    std::string _key;
    std::string _callbackObjectName;
    bool _debug = false;
    bool _started = false;
};

}  // namespace statistics
