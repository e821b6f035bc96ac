/*
 * Turns a settings table into lines of JSON and back. SettingLines writes the form that
 * ReadSettingLine parses, which is how settings travel through a crash report into a replay's
 * store, and DumpSettings prints the same lines from a data directory's file. The type is written
 * beside the value because a JSON number alone does not say whether it was an int or a float.
 */
#include "app/SettingsDump.h"

#include "engine/core/JsonParse.h"
#include "engine/store/SettingsFile.h"
#include "engine/store/SettingsStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

namespace app {
namespace {

std::string JsonText(const std::string& text) {
    // Stored strings are not checked for UTF-8; a bad byte prints as U+FFFD, never throws.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonValue(const engine::SettingValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return fmt::format("{}", *i);
    // JSON has no infinity or NaN, so null keeps the line valid; ReadSettingLine does not accept
    // null as a float.
    if (const auto* f = std::get_if<float>(&value)) return std::isfinite(*f) ? fmt::format("{}", *f) : "null";
    return JsonText(std::get<std::string>(value));
}

// Whether a 32-bit setting of `type` ("int" or "float") holds the number `value`.
bool Fits(const nlohmann::json& value, const nlohmann::json& type) {
    if (type == "float") return std::abs(value.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
    // Large unsigned values need their own test: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and seem to fit. Here 2147483647 passes and 2147483648 does not.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    const auto wide = value.get<std::int64_t>();
    return wide >= std::numeric_limits<std::int32_t>::min() && wide <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::string SettingLines(const engine::SettingsTable& table) {
    std::string lines;
    for (const auto& [key, value] : table)
        lines += fmt::format("{{\"key\": {}, \"type\": \"{}\", \"value\": {}}}\n", JsonText(key),
                             engine::SettingTypeName(value), JsonValue(value));
    return lines;
}

// The table is written only after every check has passed, so a failure leaves it unchanged. A key
// already present is overwritten.
engine::Result<> ReadSettingLine(std::string_view line, engine::SettingsTable& table) {
    const engine::Result<nlohmann::json, engine::JsonError> json = engine::ParseJson(line);
    if (!json) return engine::Failure(json.error().Text());
    // The order matters: indexing a const JSON object by a missing key is undefined, so contains
    // has to be asked first.
    if (!json->is_object() || !json->contains("key") || !(*json)["key"].is_string() || !json->contains("type") ||
        !json->contains("value"))
        return engine::Failure(R"(expected {"key": ..., "type": ..., "value": ...})");
    const std::string key = (*json)["key"];
    const nlohmann::json& type = (*json)["type"];
    const nlohmann::json& value = (*json)["value"];
    // An int must be written as an integer, so 1.0 is refused, while a float may be written as 3.
    const bool isInt = type == "int" && value.is_number_integer();
    const bool isFloat = type == "float" && value.is_number();
    if (!isInt && !isFloat && !(type == "string" && value.is_string()))
        return engine::Failure(fmt::format("'{}': a value of type {} expected", key, type.dump()));
    // A number out of range would be stored as another value (an int wraps, a float turns
    // infinite), so the replay would not start from the run's store.
    if ((isInt || isFloat) && !Fits(value, type))
        return engine::Failure(
            fmt::format("'{}': {} does not fit a 32-bit {}", key, value.dump(), type.get<std::string>()));
    if (isInt) table[key] = value.get<std::int32_t>();
    else if (isFloat)
        table[key] = value.get<float>();
    else
        table[key] = value.get<std::string>();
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
    // Flushed before the stream is tested, so a write that fails late, as on a full disk, still
    // turns the exit code to 1.
    out.flush();
    return out ? 0 : 1;
}

}  // namespace app
