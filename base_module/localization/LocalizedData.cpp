/*
 * Turns the JSON text of a localization file into records, checking its shape from the outside in:
 * the root object, the items array, each item, then the item's two fields through ReadString. The
 * first mismatch ends the parse with a message in error. Records gather in a local value that
 * replaces the caller's only after the last item has passed.
 */
#include "base_module/localization/LocalizedData.h"

#include "engine/core/JsonParse.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace base_module {

namespace {

// An absent field counts as success and leaves out untouched, so the record keeps its empty
// string. A field that is present with another type, null included, fails with a message such as
// "/items/3/value: expected string, got number".
bool ReadString(const nlohmann::json& item, const char* field, std::size_t index, std::string& out,
                std::string& error) {
    auto it = item.find(field);
    if (it == item.end()) return true;
    if (!it->is_string()) {
        error = fmt::format("/items/{}/{}: expected string, got {}", index, field, it->type_name());
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

bool LocalizedData::Parse(std::string_view text, LocalizationData& out, std::string& error) {
    engine::JsonError fault;
    auto json = engine::ParseJson(text, fault);
    if (!json) {
        error = engine::DescribeJsonError(fault);
        return false;
    }
    if (!json->is_object()) {
        error = fmt::format("/: expected an object with \"items\", got {}", json->type_name());
        return false;
    }
    auto items = json->find("items");
    if (items == json->end() || !items->is_array()) {
        error = items == json->end() ? "/items: no \"items\" array"
                                     : fmt::format("/items: expected array, got {}", items->type_name());
        return false;
    }
    LocalizationData data;
    data.items.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const auto& item = (*items)[i];
        if (!item.is_object()) {
            error = fmt::format("/items/{}: expected object, got {}", i, item.type_name());
            return false;
        }
        LocalizationItem record;
        if (!ReadString(item, "key", i, record.key, error) || !ReadString(item, "value", i, record.value, error))
            return false;
        data.items.push_back(std::move(record));
    }
    out = std::move(data);
    return true;
}

}  // namespace base_module
