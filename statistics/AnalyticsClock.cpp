/*
 * Implements the default clock on the standard library's steady and system clocks.
 */
#include "statistics/AnalyticsClock.h"

#include <chrono>

namespace statistics {
namespace {

class SystemClock final : public AnalyticsClock {
public:
    // The steady clock's starting point is arbitrary, so only differences between two readings
    // mean anything.
    double MonotonicSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    std::int64_t UnixSeconds() const override {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace

// Built on the first call and shared by every caller after it.
const AnalyticsClock& AnalyticsClock::System() {
    static const SystemClock clock;
    return clock;
}

}  // namespace statistics
