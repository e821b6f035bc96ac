/*
 * Sets up one shared outbox with an uploader and a client for each of two analytics services, then
 * polls the uploaders once a frame. The constructor gives the uploaders their identity and
 * endpoints before it starts the first client. RunPhase also retries the outbox file while the
 * outbox is waiting for it.
 */
#include "statistics/AnalyticsBackend.h"

#include "engine/core/Runtime.h"
#include "engine/device/DeviceId.h"
#include "engine/net/Http.h"
#include "engine/platform/InstallationConfig.h"

namespace statistics {
namespace {

std::filesystem::path OutboxPath(const engine::Runtime& runtime) {
    // Joining an empty directory with the file name would give a path relative to the working
    // directory, so an empty path is passed on instead.
    const auto& dir = runtime.config().dataDir;
    return dir.empty() ? std::filesystem::path() : dir / AnalyticsOutbox::kFileName;
}

}  // namespace

// Members are built in the order the class declares them: clock, outbox, uploaders, clients. Each
// takes references to earlier ones, so that order must be kept.
AnalyticsBackend::AnalyticsBackend(engine::Runtime& runtime)
    // After http (order 0), so an upload sees the answers that came in this frame.
    : _hook(runtime, engine::FramePhase::Services, *this, 1),
      _outbox(OutboxPath(runtime), AnalyticsOutbox::kDefaultCapacity, _clock),
      _appMetricaUploader(kAppMetrica, _outbox, engine::Http::Of(runtime), _clock),
      _appsFlyerUploader(kAppsFlyer, _outbox, engine::Http::Of(runtime), _clock),
      _appMetricaClient(kAppMetrica, _outbox, _appMetricaUploader, _clock),
      _appsFlyerClient(kAppsFlyer, _outbox, _appsFlyerUploader, _clock) {
    const auto& config = engine::InstallationConfig::Of(runtime);
    const std::string& deviceId = engine::DeviceId::Of(runtime).Value();
    for (AnalyticsUploader* uploader : {&_appMetricaUploader, &_appsFlyerUploader}) {
        uploader->SetDeviceId(deviceId);
        uploader->SetAppId(config.packageId);
    }
    _appMetricaUploader.SetEndpoint(config.appmetricaEndpoint);
    _appsFlyerUploader.SetEndpoint(config.appsflyerEndpoint);
    // The analytics client activates itself from the installation's own configuration;
    // the attribution client waits for its handler to start it with the developer key.
    _appMetricaClient.Start(config.appmetricaKey);
}

AnalyticsBackend& AnalyticsBackend::Of(engine::Runtime& runtime) { return engine::Service<AnalyticsBackend>(runtime); }

AnalyticsBackend* AnalyticsBackend::Current() { return engine::CurrentService<AnalyticsBackend>(); }

void AnalyticsBackend::RunPhase(engine::FramePhase phase) {
    if (phase != engine::FramePhase::Services) return;
    if (_outbox.waitingForFile()) {
        const double now = _clock.MonotonicSeconds();
        // The first frame that finds the file missing only sets the deadline: seen at 100 s, the
        // first retry comes at 130 s.
        if (!_nextFileRetryAt) _nextFileRetryAt = now + kFileRetrySeconds;
        if (now >= *_nextFileRetryAt) {
            // Counted from now and not from the old deadline, so a long stall leads to one retry
            // instead of several in a row.
            _nextFileRetryAt = now + kFileRetrySeconds;
            _outbox.RetryFile();
        }
    }
    _appMetricaUploader.Poll();
    _appsFlyerUploader.Poll();
}

}  // namespace statistics
