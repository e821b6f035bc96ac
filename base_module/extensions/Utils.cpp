#include "base_module/extensions/Utils.h"

#include <chrono>

namespace base_module {

std::int32_t Utils::GetUnixSeconds() {
    using namespace std::chrono;
    const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::int32_t>(seconds);
}

}  // namespace base_module
