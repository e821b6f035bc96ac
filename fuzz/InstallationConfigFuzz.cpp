// config.json on one file's text, and its values where the game first uses them: the
// analytics endpoints (their host is checked for plain http) and the request salt.
#include "base_module/requests/ServerRequest.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/InstallationConfig.h"
#include "fuzz/FuzzRuntime.h"
#include "statistics/AnalyticsUploader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& runtime = fuzz::SharedRuntime();
    static statistics::AnalyticsOutbox outbox({});
    engine::ScopedLogCapture quiet;
    const engine::Result<engine::InstallationConfig> read =
        engine::InstallationConfig::Read(fuzz::Text(data, size), "config.json");
    if (!read) return 0;
    const engine::InstallationConfig& config = *read;
    statistics::AnalyticsUploader uploader("Fuzz", outbox, engine::Http::Of(runtime),
                                           statistics::AnalyticsClock::System());
    uploader.SetEndpoint(config.appmetricaEndpoint);
    uploader.SetEndpoint(config.appsflyerEndpoint);
    engine::Http::RedactedUrl(config.agreementUrl);
    base_module::ServerRequest::GetMd5String(config.requestSalt);
    return 0;
}
