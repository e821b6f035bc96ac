#include "statistics/AnalyticsUploader.h"

#include "engine/core/Log.h"
#include "engine/device/SecureRandom.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace statistics {

AnalyticsUploader::AnalyticsUploader(std::string service, AnalyticsOutbox& outbox, engine::Http& http,
                                     const AnalyticsClock& clock)
    : _service(std::move(service)), _outbox(outbox), _http(http), _clock(clock) {
    _batch.reserve(kMaxBatch);
}

// The pending request's callback holds `this`, so the request is cancelled before the members go.
AnalyticsUploader::~AnalyticsUploader() {
    if (_exchange) _exchange->Cancel();
}

namespace {

bool IsLoopback(std::string_view host) {
    const bool ipv4 = std::all_of(host.begin(), host.end(),
                                  [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)); });
    return host == "localhost" || host == "::1" || (ipv4 && host.starts_with("127."));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

}  // namespace

void AnalyticsUploader::SetEndpoint(std::string endpoint) {
    // Whatever curl makes of the rest, an https: scheme is TLS; any other text is read as
    // curl will read it (`http:/host` is `http://host`, a bare host is http), which loads
    // libcurl, so an https endpoint alone leaves it for the first request.
    if (endpoint.empty() || StartsWithNoCase(endpoint, "https:")) {
        _endpoint = std::move(endpoint);
        return;
    }
    const engine::Result<engine::Http::Address> address = engine::Http::ParseAddress(endpoint);
    if (!address) {
        engine::Log::Error(engine::LogTag::Analytics, "{} endpoint '{}' refused: {}; events stay queued", _service,
                           engine::Http::RedactedUrl(endpoint), address.error());
        endpoint.clear();
    } else if (address->scheme == "http" && !IsLoopback(address->host)) {
        engine::Log::Error(engine::LogTag::Analytics,
                           "{} endpoint '{}' refused: plain http would send the key in the clear (use https; http "
                           "is accepted for the loopback host only); events stay queued",
                           _service, engine::Http::RedactedUrl(endpoint));
        endpoint.clear();
    }
    _endpoint = std::move(endpoint);
}

void AnalyticsUploader::Poll() {
    if (_exchange || !enabled() || _outbox.Count(_service) == 0) return;
    if (!_http.Available()) return;  // no libcurl: the events wait in the outbox, uncounted
    if (_clock.MonotonicSeconds() < _nextAttemptAt) return;
    _outbox.Oldest(_service, _batchSize, _batch);
    if (_batch.empty()) return;

    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = _endpoint;
    request.body = BatchBody();
    request.contentType = "application/json";
    request.SetHeader(kKeyHeader, _key);
    request.maxAnswerBytes = kMaxAnswerBytes;
    _exchange = _http.Send(std::move(request), [this](const engine::HttpResponse& r) { OnAnswer(r); });
}

std::string AnalyticsUploader::BatchBody() const {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const OutboxEvent& e : _batch) {
        nlohmann::ordered_json params = nlohmann::ordered_json::parse(e.params, nullptr, false);
        if (!params.is_object()) params = nlohmann::ordered_json::object();
        events.push_back({{"id", e.id}, {"name", e.name}, {"params", std::move(params)}, {"time", e.time}});
    }
    nlohmann::ordered_json body = {
        {"service", _service}, {"app_id", _appId}, {"device_id", _deviceId}, {"events", std::move(events)}};
    // An id or a name read back from a damaged row need not be UTF-8; parameters are.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsUploader::OnAnswer(const engine::HttpResponse& response) {
    _exchange.reset();
    const long status = response.networkError ? 0 : response.status;
    if (status >= 200 && status < 300) {
        _outbox.Remove(_batch);
        _failures = 0;
        _nextAttemptAt = _clock.MonotonicSeconds();
    } else if (status == 429) {
        const std::string* retryAfter = response.Header("retry-after");
        const double asked = retryAfter ? RetryAfterSeconds(*retryAfter) : -1.0;
        if (asked < 0.0) {
            RetryLater(response);
            return;
        }
        // The server's wait, floored and capped, and never shorter than the back-off:
        // "0" or a date gone by must not make a request a frame.
        const double backoff = ScheduleRetry();
        const double wait = std::max(backoff, std::clamp(asked, kMinRetryAfterSeconds, kMaxRetryAfterSeconds));
        engine::Log::Info(engine::LogTag::Analytics, "{} upload: the server asks to wait {} s; waiting {:.1f} s",
                          _service, asked, wait);
        _nextAttemptAt = _clock.MonotonicSeconds() + wait;
    } else if (status == 413) {
        if (_batch.size() > 1) {
            _batchSize = std::max(1, static_cast<int>(_batch.size()) / 2);
            engine::Log::Info(engine::LogTag::Analytics,
                              "{} upload: batch too large for the server, sending {} at a time", _service, _batchSize);
        } else {
            Drop("too large for the server (status 413)");
        }
    } else if (status == 400 || status == 422) {
        // The server read the batch and rejected its content: sending it again cannot help.
        Drop(fmt::format("refused with status {}", status));
    } else if (status >= 300 && status < 500) {
        KeepAndBackOff(status);
    } else {
        RetryLater(response);
    }
}

// A redirect, a wrong key or a wrong route says nothing against the events: they stay
// queued, uncounted, until the configuration or the server is put right.
void AnalyticsUploader::KeepAndBackOff(long status) {
    if (_statusesLogged.insert(status).second)
        engine::Log::Warning(engine::LogTag::Analytics,
                             "{} upload answered with status {}: keeping {} queued events and retrying later (check "
                             "the endpoint and the key)",
                             _service, status, _outbox.Count(_service));
    ScheduleRetry();
}

// Each batch dropped alike is told once a minute, with how many lines it stands for.
void AnalyticsUploader::Drop(const std::string& why) {
    const std::string message = fmt::format("{} upload {}: dropping {} events", _service, why, _batch.size());
    if (const auto held = _dropLines.Admit(message, _clock.MonotonicSeconds()))
        engine::Log::Warning(engine::LogTag::Analytics, "{}{}", message, engine::LogThrottle::Repeats(*held));
    _outbox.Remove(_batch);
    _dropped += static_cast<long long>(_batch.size());
}

// Server faults and time-outs of a reached server: the batch's events count one more
// failure. A server never reached (offline: refused, no name, no TLS) says nothing
// against them: the same back-off, nothing counted.
void AnalyticsUploader::RetryLater(const engine::HttpResponse& response) {
    const bool counts = !response.networkError || (response.reachedServer && response.timedOut);
    const int removed = counts ? _outbox.RecordFailedAttempt(_batch, kMaxAttempts) : 0;
    if (removed > 0) {
        _dropped += removed;
        engine::Log::Warning(engine::LogTag::Analytics,
                             "{}: dropped {} events after {} failed uploads ({} dropped so far)", _service, removed,
                             kMaxAttempts, _dropped);
    }
    const double wait = ScheduleRetry();
    if (response.networkError)
        engine::Log::Info(engine::LogTag::Analytics, "{} upload failed ({}); retrying in {:.1f} s", _service,
                          response.error, wait);
    else
        engine::Log::Info(engine::LogTag::Analytics, "{} upload failed with status {}; retrying in {:.1f} s", _service,
                          response.status, wait);
}

// The next try waits 1, 2, 4... s (at most 5 min), each wait jittered to between half
// and all of it so that many clients do not retry in step. Returns the wait in seconds.
double AnalyticsUploader::ScheduleRetry() {
    ++_failures;
    const double backoff =
        std::min(kMaxRetrySeconds, kFirstRetrySeconds * std::ldexp(1.0, std::min(_failures - 1, 20)));
    const double wait = backoff * (0.5 + 0.5 * engine::SecureRandom::Unit());
    _nextAttemptAt = _clock.MonotonicSeconds() + wait;
    return wait;
}

// Retry-After is either a number of seconds or an HTTP date; -1 when it is neither.
double AnalyticsUploader::RetryAfterSeconds(const std::string& value) const {
    if (!value.empty() &&
        std::all_of(value.begin(), value.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return value.size() > 9 ? 1e9 : std::stod(value);
    const std::optional<std::int64_t> when = engine::Http::ParseDate(value);
    if (!when) return -1.0;
    return std::max(0.0, static_cast<double>(*when - _clock.UnixSeconds()));
}

}  // namespace statistics
