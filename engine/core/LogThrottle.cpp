#include "engine/core/LogThrottle.h"

#include <fmt/format.h>

#include <chrono>

namespace engine {

std::optional<std::int64_t> LogThrottle::Admit(std::string_view message, double nowSeconds) {
    auto it = _seen.find(message);
    if (it == _seen.end()) {
        _seen.emplace(std::string(message), Seen{.writtenAt = nowSeconds});
        return 0;
    }
    Seen& seen = it->second;
    if (nowSeconds - seen.writtenAt < _interval) {
        ++seen.heldBack;
        return std::nullopt;
    }
    const std::int64_t held = seen.heldBack;
    seen = Seen{.writtenAt = nowSeconds};
    return held;
}

std::optional<std::int64_t> LogThrottle::Admit(std::string_view message) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return Admit(message, std::chrono::duration<double>(now).count());
}

std::string LogThrottle::Repeats(std::int64_t heldBack) {
    return heldBack > 0 ? fmt::format(" ({} more like it since the last such line)", heldBack) : std::string();
}

}  // namespace engine
