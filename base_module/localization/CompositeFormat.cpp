/*
 * Scans the format once from left to right, appending literal characters, unescaped braces or
 * argument texts, and gives up at the first malformed placeholder or stray brace.
 */
#include "base_module/localization/CompositeFormat.h"

namespace base_module {

bool CompositeFormat(std::string_view format, std::span<const std::string> values, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return false;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // Doubled braces are tested before digits, so "{{0}}" gives the literal text "{0}" and
        // reads no argument.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = 0;
        bool digits = false;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[j] - '0');
            if (index > values.size()) index = values.size();  // out of range either way; no overflow
            digits = true;
            ++j;
        }
        if (!digits || j >= format.size() || format[j] != '}' || index >= values.size()) return false;
        out += values[index];
        // Leaves i on the closing brace, which the loop's ++i then steps over: in "a{0}b" i goes
        // from 1 to 3, then on to 4.
        i = j;
    }
    return true;
}

}  // namespace base_module
