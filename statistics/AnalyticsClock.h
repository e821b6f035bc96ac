#pragma once
// AnalyticsClock: the time the analytics clients read (event stamps, the visit window,
// retry backoff and Retry-After). The system clock by default; tests install their own
// to run a retry schedule or a 20-minute visit window in simulated time.
//
//   struct FakeClock : AnalyticsClock { ... };
//   AnalyticsBackend::Current()->SetClock(&fake);
#include <cstdint>

namespace statistics {

class AnalyticsClock {
public:
    virtual ~AnalyticsClock() = default;
    /// Seconds on a clock that never goes back (schedules).
    virtual double MonotonicSeconds() const = 0;
    /// Whole seconds since 1970-01-01 00:00:00 UTC (stamps, HTTP dates).
    virtual std::int64_t UnixSeconds() const = 0;

    static const AnalyticsClock& System();
};

}  // namespace statistics
