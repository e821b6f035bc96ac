#include "app/SettingsDump.h"

#include "engine/store/SettingsFile.h"
#include "engine/store/SettingsStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

namespace app {
namespace {

std::string JsonText(const std::string& text) {
    // Stored strings are not checked for UTF-8; a bad byte prints as U+FFFD, never throws.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonValue(const engine::SettingValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return fmt::format("{}", *i);
    if (const auto* f = std::get_if<float>(&value)) return std::isfinite(*f) ? fmt::format("{}", *f) : "null";
    return JsonText(std::get<std::string>(value));
}

}  // namespace

int DumpSettings(const std::filesystem::path& dataDir, std::ostream& out) {
    const std::filesystem::path path = dataDir / engine::SettingsStore::kFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return 0;  // nothing stored yet
    engine::SettingsFile file(path, engine::SettingsFile::Access::ReadOnly);
    engine::SettingsTable table;
    if (!file.Open(&table)) return 1;
    for (const auto& [key, value] : table)
        out << fmt::format("{{\"key\": {}, \"type\": \"{}\", \"value\": {}}}\n", JsonText(key),
                           engine::SettingTypeName(value), JsonValue(value));
    out.flush();
    return out ? 0 : 1;
}

}  // namespace app
