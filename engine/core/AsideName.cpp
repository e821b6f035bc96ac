/*
 * Builds the name from the path and the current UTC second, then counts up while that name is
 * taken.
 */
#include "engine/core/AsideName.h"

#include <array>
#include <ctime>

namespace engine {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

}  // namespace

std::string AsideName(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code error;
    // The error overload returns false when a check fails instead of throwing, which ends the loop
    // with the current name.
    for (int n = 2; fs::exists(target, error) || fs::exists(target + "-wal", error); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

}  // namespace engine
