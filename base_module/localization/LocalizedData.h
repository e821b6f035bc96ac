#pragma once
// LocalizedData: the records of a localization file, one JSON object per language:
//
//   { "items": [ { "key": "play", "value": "Play" }, { "key": "level", "value": "Level {0}" } ] }
//
//   LocalizedData::LocalizationData data;
//   std::string error;
//   if (!LocalizedData::Parse(text, data, error)) Log::Error(engine::LogTag::Localization, "{}", error);
//
// Fields the format does not name are ignored; an item without "key" has an empty key.
#include <string>
#include <string_view>
#include <vector>

namespace base_module {

class LocalizedData {
public:
    struct LocalizationItem {
        std::string key;
        std::string value;
    };
    struct LocalizationData {
        std::vector<LocalizationItem> items;
    };

    /// False with `error` naming the JSON pointer ("/items/3/value") when `text` is not
    /// JSON of this format; `out` is then left as it was.
    static bool Parse(std::string_view text, LocalizationData& out, std::string& error);
};

}  // namespace base_module
