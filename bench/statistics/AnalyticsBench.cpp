// The analytics services' cost per frame while idle: an outbox with queued events and
// no endpoint, and an uploader waiting out a backoff. Both must allocate nothing per
// frame. Also the cost of reporting one event (a SQLite transaction on disk).
#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "statistics/AnalyticsBackend.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::filesystem::path BenchDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("sheep-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_AnalyticsIdleFrame(benchmark::State& state) {
    const auto dir = BenchDir("analytics-idle");
    {
        engine::RuntimeConfig config;
        config.dataDir = dir;
        engine::Runtime runtime(config);
        auto& backend = statistics::AnalyticsBackend::Of(runtime);
        for (int i = 0; i < 50; ++i) backend.appMetrica().ReportEvent("queued", statistics::EventParameters{});
        for (int i = 0; i < 10; ++i) runtime.Step();
        const auto before = bench::AllocationCount();
        for (auto _ : state) runtime.Step();
        state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsIdleFrame);

// An endpoint nobody answers on: after the first failed upload the uploader waits.
void BM_AnalyticsBackoffFrame(benchmark::State& state) {
    const auto dir = BenchDir("analytics-backoff");
    std::ofstream(dir / "config.json") << R"({"appmetrica_endpoint": "http://127.0.0.1:9/", "appmetrica_key": "k"})";
    {
        engine::RuntimeConfig config;
        config.dataDir = dir;
        engine::Runtime runtime(config);
        auto& backend = statistics::AnalyticsBackend::Of(runtime);
        backend.appMetrica().ReportEvent("queued", statistics::EventParameters{});
        auto& http = engine::Http::Of(runtime);
        runtime.Step();
        while (http.InFlight() > 0 || backend.appMetricaUploader().inFlight()) runtime.Step();
        const auto before = bench::AllocationCount();
        for (auto _ : state) runtime.Step();
        state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsBackoffFrame)->Iterations(2000);

void BM_AnalyticsReportEvent(benchmark::State& state) {
    const auto dir = BenchDir("analytics-report");
    {
        engine::RuntimeConfig config;
        config.dataDir = dir;
        engine::Runtime runtime(config);
        auto& client = statistics::AnalyticsBackend::Of(runtime).appMetrica();
        statistics::EventParameters parameters{{"progress_load_level", 1}};
        for (auto _ : state) client.ReportEvent("progress", parameters);
    }
    std::filesystem::remove_all(dir);
}
// Under the cap: past it every report also trims the oldest and logs the drop.
BENCHMARK(BM_AnalyticsReportEvent)->Iterations(900);

}  // namespace
