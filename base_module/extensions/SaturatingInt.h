#pragma once
// SaturatingAdd: a 32-bit sum that stops at the type's ends instead of overflowing
// (undefined behaviour): a level number raised at 2147483647 stays there, and a sum of
// authored counts cannot wrap round to a negative total.
//
//   userData.SetCurrentLevel(SaturatingAdd(userData.CurrentLevel(), 1));
#include <cstdint>
#include <limits>

namespace base_module {

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(sum > kMax ? kMax : sum < kMin ? kMin : sum);
}

}  // namespace base_module
