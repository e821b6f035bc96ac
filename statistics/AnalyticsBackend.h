#pragma once
// AnalyticsBackend: the runtime service behind both analytics clients: one outbox
// (`analytics.db` in the data directory), one client and one uploader per service,
// configured from the installation config (endpoints, the AppMetrica key) and polled
// every frame in the Services phase, which also tries an outbox file that could not be
// used again every 30 s.
//
//   AnalyticsBackend::Current()->appMetrica().ReportEvent("progress", parameters);
//   backend.SetClock(&fakeClock);   // tests: simulated time for stamps and retries
#include "engine/core/FrameHook.h"
#include "statistics/AnalyticsClient.h"
#include "statistics/AnalyticsClock.h"
#include "statistics/AnalyticsOutbox.h"
#include "statistics/AnalyticsUploader.h"

#include <optional>

namespace statistics {

class AnalyticsBackend : public engine::FrameHook {
public:
    static constexpr const char* kAppMetrica = "AppMetrica";
    static constexpr const char* kAppsFlyer = "AppsFlyer";
    /// How often an outbox file that could not be used (locked, full) is tried again.
    static constexpr double kFileRetrySeconds = 30.0;

    explicit AnalyticsBackend(engine::Runtime& runtime);

    /// The runtime's analytics back end, made on first use.
    static AnalyticsBackend& Of(engine::Runtime& runtime);
    /// The current runtime's analytics back end, for a caller that holds no runtime; null without one.
    static AnalyticsBackend* Current();

    AnalyticsClient& appMetrica() { return _appMetricaClient; }
    AnalyticsClient& appsFlyer() { return _appsFlyerClient; }
    AnalyticsUploader& appMetricaUploader() { return _appMetricaUploader; }
    AnalyticsOutbox& outbox() { return _outbox; }

    const AnalyticsClock& clock() const { return _clock; }
    /// Null goes back to the system clock. The clock must outlive its use here.
    void SetClock(const AnalyticsClock* clock) { _clock.target = clock ? clock : &AnalyticsClock::System(); }

    void RunPhase(engine::FramePhase phase) override;

private:
    struct ForwardingClock final : AnalyticsClock {
        const AnalyticsClock* target = &AnalyticsClock::System();
        double MonotonicSeconds() const override { return target->MonotonicSeconds(); }
        std::int64_t UnixSeconds() const override { return target->UnixSeconds(); }
    };

    engine::ScopedFrameHook _hook;
    ForwardingClock _clock;
    AnalyticsOutbox _outbox;
    AnalyticsUploader _appMetricaUploader;
    AnalyticsUploader _appsFlyerUploader;
    AnalyticsClient _appMetricaClient;
    AnalyticsClient _appsFlyerClient;
    std::optional<double> _nextFileRetryAt;  // monotonic seconds; set on the first frame
};

}  // namespace statistics
