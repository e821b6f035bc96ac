#include "app/SettingsDump.h"

#include "engine/core/JsonParse.h"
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

std::string SettingLines(const engine::SettingsTable& table) {
    std::string lines;
    for (const auto& [key, value] : table)
        lines += fmt::format("{{\"key\": {}, \"type\": \"{}\", \"value\": {}}}\n", JsonText(key),
                             engine::SettingTypeName(value), JsonValue(value));
    return lines;
}

engine::Result<> ReadSettingLine(std::string_view line, engine::SettingsTable& table) {
    const engine::Result<nlohmann::json, engine::JsonError> json = engine::ParseJson(line);
    if (!json) return engine::Failure(json.error().Text());
    if (!json->is_object() || !json->contains("key") || !(*json)["key"].is_string() || !json->contains("type") ||
        !json->contains("value"))
        return engine::Failure(R"(expected {"key": ..., "type": ..., "value": ...})");
    const std::string key = (*json)["key"];
    const nlohmann::json& type = (*json)["type"];
    const nlohmann::json& value = (*json)["value"];
    if (type == "int" && value.is_number_integer()) table[key] = value.get<std::int32_t>();
    else if (type == "float" && value.is_number())
        table[key] = value.get<float>();
    else if (type == "string" && value.is_string())
        table[key] = value.get<std::string>();
    else
        return engine::Failure(fmt::format("'{}': a value of type {} expected", key, type.dump()));
    return {};
}

int DumpSettings(const std::filesystem::path& dataDir, std::ostream& out) {
    const std::filesystem::path path = dataDir / engine::SettingsStore::kFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return 0;  // nothing stored yet
    engine::SettingsFile file(path, engine::SettingsFile::Access::ReadOnly);
    engine::SettingsTable table;
    if (!file.Open(&table)) return 1;
    out << SettingLines(table);
    out.flush();
    return out ? 0 : 1;
}

}  // namespace app
