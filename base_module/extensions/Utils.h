#pragma once
// Utils: small clock helpers.
//
//   std::int32_t stamp = Utils::GetUnixSeconds();   // whole UTC seconds since 1970
#include <cstdint>

namespace base_module {

class Utils {
public:
    /// Whole seconds from 1970-01-01 00:00:00 UTC to now, truncated toward zero.
    static std::int32_t GetUnixSeconds();
};

}  // namespace base_module
