// HTTP answers reaching the analytics uploader and the signed requests: an input is the
// raw bytes a server sends back (status line, headers, body), served on a loopback port
// to the real client, so each answer passes through libcurl as one from a server would.
#include "base_module/requests/ServerRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/net/Http.h"
#include "fuzz/FuzzRuntime.h"
#include "fuzz/LoopbackServer.h"
#include "statistics/AnalyticsUploader.h"

namespace {

struct StillClock final : statistics::AnalyticsClock {
    double MonotonicSeconds() const override { return 1000.0; }
    std::int64_t UnixSeconds() const override { return 1'800'000'000; }
};

struct RequestHost : engine::ComponentOf<RequestHost> {};

// One batch of one event, sent and answered.
void Upload(engine::Runtime& runtime, const std::string& url) {
    const StillClock clock;
    statistics::AnalyticsOutbox outbox({}, 10, clock);
    outbox.Add("Fuzz", "progress", R"({"level": 1})", clock.UnixSeconds());
    statistics::AnalyticsUploader uploader("Fuzz", outbox, engine::Http::Of(runtime), clock);
    uploader.SetEndpoint(url);
    uploader.SetKey("fuzz-key");
    uploader.Poll();
    while (uploader.inFlight()) runtime.Step();
}

// One signed GET run to its end: a callback, or the routine stopping on an exception.
void SignedGet(engine::Runtime& runtime, const std::string& url) {
    static RequestHost& host = runtime.scenes().CreateScene("Fuzz").CreateObject("Request").AddComponent<RequestHost>();
    bool answered = false;
    const auto answer = [&](const std::string&) { answered = true; };
    const engine::RoutineHandle routine = host.StartRoutine(base_module::ServerRequest::Get(url, answer, answer));
    while (!answered && runtime.routines().IsRunning(routine)) runtime.Step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& runtime = fuzz::SharedRuntime();
    static fuzz::LoopbackServer server;
    engine::ScopedLogCapture quiet;
    server.SetAnswer(std::string(fuzz::Text(data, size)));
    Upload(runtime, server.Url("/events"));
    SignedGet(runtime, server.Url("/get"));
    return 0;
}
