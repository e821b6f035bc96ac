#pragma once
// ParseJson: a JSON text into a tree, or where and why it is not JSON: the byte offset,
// the JSON pointer of the value being read when it broke and the parser's reason. Every
// reader of authored or installed JSON files goes through it, so a number that overflows
// a double (1e400) is reported like a syntax error instead of escaping as an exception.
// It lives in core, the one layer every file reader may include.
//
//   const Result<nlohmann::json, JsonError> json = ParseJson(text);
//   if (!json) return Failure("data/Levels.json: " + json.error().Text());
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct JsonError {
    std::size_t byte = 0;  ///< offset of the fault in the text
    std::string pointer;   ///< JSON pointer of the value being read, "/" for the whole text
    std::string reason;    ///< the parser's words; they may quote the text near the fault

    /// "<pointer>: broken JSON at byte <n>: <reason>"; loaders put the file name in front.
    std::string Text() const;
};

Result<nlohmann::json, JsonError> ParseJson(std::string_view text);

}  // namespace engine
