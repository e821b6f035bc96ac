#pragma once
// LogThrottle: a message that repeats (a save failing on a full disk, an event dropped
// per report) is written at most once an interval, with how many it stands for, so a
// fault that lasts does not flood the log.
//
//   LogThrottle throttle;                       // once a minute per message
//   if (const auto held = throttle.Admit(error.Text(), now))
//       Log::Error(LogTag::Store, "saving failed: {}{}", error.Text(), LogThrottle::Repeats(*held));
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LogThrottle {
public:
    static constexpr double kDefaultIntervalSeconds = 60.0;

    explicit LogThrottle(double intervalSeconds = kDefaultIntervalSeconds) : _interval(intervalSeconds) {}

    /// Counts one occurrence of `message` at `nowSeconds` (a monotonic clock). When it is
    /// to be written now: how many occurrences were held back since its last line.
    std::optional<std::int64_t> Admit(std::string_view message, double nowSeconds);
    /// Admit on the process's monotonic clock.
    std::optional<std::int64_t> Admit(std::string_view message);

    /// " (N more like it in the last minute)" for a count held back, else "".
    static std::string Repeats(std::int64_t heldBack);

private:
    struct Seen {
        double writtenAt = 0.0;
        std::int64_t heldBack = 0;
    };
    double _interval;
    std::map<std::string, Seen, std::less<>> _seen;
};

}  // namespace engine
