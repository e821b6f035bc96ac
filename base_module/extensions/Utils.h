#pragma once
// Utils: small clock helpers. A 32-bit stamp holds whole UTC seconds since 1970 until
// 2038-01-19 03:14:07; after that it wraps round to negative numbers (modulo 2^32, well
// defined), so compare stamps with SecondsBetween, which stays right across the wrap.
//
//   std::int32_t stamp = Utils::GetUnixSeconds();
//   if (Utils::SecondsBetween(stamp, Utils::GetUnixSeconds()) > 1200) ...
#include <cstdint>

namespace base_module {

class Utils {
public:
    /// Whole seconds from 1970-01-01 00:00:00 UTC to now, truncated toward zero, as a stamp.
    static std::int32_t GetUnixSeconds();
    /// `unixSeconds` as a 32-bit stamp: its low 32 bits.
    static std::int32_t ToUnixStamp(std::int64_t unixSeconds);
    /// Seconds from stamp `earlier` to stamp `later`, negative when `later` comes first;
    /// right while the two lie less than 68 years apart, across the 2038 wrap too.
    static std::int32_t SecondsBetween(std::int32_t earlier, std::int32_t later);
};

}  // namespace base_module
