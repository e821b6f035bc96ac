#pragma once
// CompositeFormat: fills "{0}", "{1}", ... of a localized text with argument texts;
// "{{" and "}}" stand for literal braces.
//
//   std::string out;
//   CompositeFormat("Level {0}", {"7"}, out);        // true, "Level 7"
//   CompositeFormat("Level {1}", {"7"}, out);        // false: no argument 1
//
// Only plain indices are placeholders; anything else inside braces, an unclosed "{" or a
// lone "}" makes the text unformattable (false, `out` unspecified).
#include <span>
#include <string>
#include <string_view>

namespace base_module {

bool CompositeFormat(std::string_view format, std::span<const std::string> values, std::string& out);

}  // namespace base_module
