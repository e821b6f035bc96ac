#include "base_module/extensions/Utils.h"

#include <chrono>

namespace base_module {

std::int32_t Utils::GetUnixSeconds() {
    using namespace std::chrono;
    return ToUnixStamp(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

std::int32_t Utils::ToUnixStamp(std::int64_t unixSeconds) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(unixSeconds));
}

std::int32_t Utils::SecondsBetween(std::int32_t earlier, std::int32_t later) {
    // Unsigned subtraction wraps by definition; read back as signed it is the short way round.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

}  // namespace base_module
