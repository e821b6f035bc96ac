#pragma once
// AnalyticsUploader: sends one service's queued events from the outbox to its endpoint,
// as JSON batches of up to 30, one request at a time, polled every frame. Delivered
// batches leave the outbox. 5xx, network errors and time-outs retry with exponential
// backoff and jitter (1 s doubling to 5 min); an event that failed 10 times on a server
// that answered (5xx) or timed out after the connection is dropped, while an offline
// device (connection refused, no name, no TLS) counts nothing against it. 429 waits for
// Retry-After (1 s to a day, at least the back-off); 413 halves the batch; 400 and 422 drop the batch (the server
// read it and refused its content); 3xx and every other 4xx (a wrong key or route)
// keep the events and back off, with one warning per status. Every event carries its
// id, so the server can drop a repeat. A plain http endpoint is refused unless it is
// the loopback host: the key must not travel in the clear.
//
//   AnalyticsUploader uploader("AppMetrica", outbox, http, clock);
//   uploader.Configure(endpoint, key, deviceId, appId);   // no endpoint or key: stays local
//   uploader.Poll();                                       // each frame
#include "engine/core/LogThrottle.h"
#include "engine/net/Http.h"
#include "statistics/AnalyticsClock.h"
#include "statistics/AnalyticsOutbox.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace statistics {

class AnalyticsUploader {
public:
    static constexpr int kMaxBatch = 30;
    static constexpr int kMaxAttempts = 10;
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kMaxRetrySeconds = 300.0;
    /// A 429's Retry-After is held to this range (seconds); the back-off's own wait is
    /// the least still.
    static constexpr double kMinRetryAfterSeconds = 1.0;
    static constexpr double kMaxRetryAfterSeconds = 86400.0;
    /// The header that carries the service key (never in the address, never logged).
    static constexpr const char* kKeyHeader = "X-Api-Key";
    /// Bytes of an answer read at most: the collector's answers are a few bytes of JSON.
    static constexpr std::size_t kMaxAnswerBytes = 16 * 1024;

    AnalyticsUploader(std::string service, AnalyticsOutbox& outbox, engine::Http& http, const AnalyticsClock& clock);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    /// An http:// endpoint on any host but loopback is refused (logged): no uploads.
    void SetEndpoint(std::string endpoint);
    void SetKey(std::string key) { _key = std::move(key); }
    void SetDeviceId(std::string deviceId) { _deviceId = std::move(deviceId); }
    void SetAppId(std::string appId) { _appId = std::move(appId); }
    /// True when both an endpoint and a key are set: otherwise events stay in the outbox.
    bool enabled() const { return !_endpoint.empty() && !_key.empty(); }

    /// Sends the next batch when one is due and none is in flight.
    void Poll();
    bool inFlight() const { return _exchange != nullptr; }
    /// Monotonic clock time before which nothing is sent.
    double nextAttemptAt() const { return _nextAttemptAt; }
    int batchSize() const { return _batchSize; }
    /// Events dropped because they failed kMaxAttempts times or were refused.
    long long droppedCount() const { return _dropped; }

private:
    void OnAnswer(const engine::HttpResponse& response);
    void RetryLater(const engine::HttpResponse& response);
    void KeepAndBackOff(long status);
    double ScheduleRetry();
    void Drop(const std::string& why);
    std::string BatchBody() const;
    double RetryAfterSeconds(const std::string& value) const;

    std::string _service;
    AnalyticsOutbox& _outbox;
    engine::Http& _http;
    const AnalyticsClock& _clock;
    std::string _endpoint;
    std::string _key;
    std::string _deviceId;
    std::string _appId;

    std::shared_ptr<engine::HttpExchange> _exchange;
    std::vector<OutboxEvent> _batch;
    int _batchSize = kMaxBatch;
    int _failures = 0;  // consecutive, for the backoff
    double _nextAttemptAt = 0.0;
    long long _dropped = 0;
    std::set<long> _statusesLogged;  // statuses that keep the events, each warned about once
    engine::LogThrottle _dropLines;
};

}  // namespace statistics
