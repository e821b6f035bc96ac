#pragma once
// Shared pieces of the analytics tests: a clock tests move by hand, the outbox read back
// as (service, name, params) rows, and a runtime whose data directory holds a config.
#include "statistics/AnalyticsBackend.h"
#include "statistics/AnalyticsClock.h"
#include "statistics/Statistic.h"
#include "tests/support/TestRuntime.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace statistics::testing {

/// Both clocks move together; the Unix one reads whole seconds of the same time.
struct FakeClock final : AnalyticsClock {
    double monotonic = 1000.0;
    double unix = 1'800'000'000.0;
    double MonotonicSeconds() const override { return monotonic; }
    std::int64_t UnixSeconds() const override { return static_cast<std::int64_t>(std::floor(unix)); }
    void Advance(double seconds) {
        monotonic += seconds;
        unix += seconds;
    }
};

struct Row {
    std::string service;
    std::string name;
    nlohmann::json params;
    bool operator==(const Row&) const = default;
};

inline std::vector<Row> OutboxRows(AnalyticsOutbox& outbox) {
    std::vector<Row> rows;
    std::vector<OutboxEvent> events;
    for (const char* service : {AnalyticsBackend::kAppMetrica, AnalyticsBackend::kAppsFlyer}) {
        outbox.Oldest(service, 100000, events);
        for (const OutboxEvent& e : events) rows.push_back({e.service, e.name, nlohmann::json::parse(e.params)});
    }
    return rows;
}

inline void WriteConfig(const std::filesystem::path& dataDir, const nlohmann::json& config) {
    std::ofstream(dataDir / "config.json") << config.dump();
}

}  // namespace statistics::testing
