/*
 * Turns the JSON text of a localization file into a list of key and value records. Parse checks
 * the shape from the root inwards and hands each item's two fields to ReadString. The first
 * mismatch ends the work with a failure, so a caller gets either the whole list or none of it.
 */
#include "base_module/localization/LocalizedData.h"

#include "engine/core/JsonParse.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace base_module {

namespace {

// An absent field reads as empty.
engine::Result<std::string> ReadString(const nlohmann::json& item, const char* field, std::size_t index) {
    auto it = item.find(field);
    if (it == item.end()) return std::string();
    // A field that is present must be a string; an explicit null is refused too, unlike an absent
    // field.
    if (!it->is_string())
        return engine::Failure(fmt::format("/items/{}/{}: expected string, got {}", index, field, it->type_name()));
    return it->get<std::string>();
}

}  // namespace

engine::Result<LocalizedData::LocalizationData> LocalizedData::Parse(std::string_view text) {
    using engine::Failure;
    const engine::Result<nlohmann::json, engine::JsonError> json = engine::ParseJson(text);
    if (!json) return Failure(json.error().Text());
    // Checked before the search for "items", so a root that is an array or a number is reported by
    // its type.
    if (!json->is_object())
        return Failure(fmt::format("/: expected an object with \"items\", got {}", json->type_name()));
    auto items = json->find("items");
    if (items == json->end()) return Failure("/items: no \"items\" array");
    if (!items->is_array()) return Failure(fmt::format("/items: expected array, got {}", items->type_name()));
    LocalizationData data;
    data.items.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const auto& item = (*items)[i];
        // For example, {"items": ["play"]} fails with "/items/0: expected object, got string".
        if (!item.is_object()) return Failure(fmt::format("/items/{}: expected object, got {}", i, item.type_name()));
        engine::Result<std::string> key = ReadString(item, "key", i);
        if (!key) return Failure(key.error());
        engine::Result<std::string> value = ReadString(item, "value", i);
        if (!value) return Failure(value.error());
        // File order and duplicate keys are kept here; LocalizationManager decides which entry
        // counts.
        data.items.push_back({std::move(*key), std::move(*value)});
    }
    return data;
}

}  // namespace base_module
