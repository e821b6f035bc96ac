#pragma once
// LocalizedData: the records of a localization file, one JSON object per language:
//
//   { "items": [ { "key": "play", "value": "Play" }, { "key": "level", "value": "Level {0}" } ] }
//
//   const auto data = LocalizedData::Parse(text);
//   if (!data) Log::Error(engine::LogTag::Localization, "{}", data.error());
//
// Fields the format does not name are ignored; an item without "key" has an empty key.
#include "engine/core/Result.h"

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

    /// A failure names the JSON pointer ("/items/3/value") where `text` is not JSON of
    /// this format.
    static engine::Result<LocalizationData> Parse(std::string_view text);
};

}  // namespace base_module
