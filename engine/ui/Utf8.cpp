/*
 * Walks UTF-8 text through utf8proc one code point at a time and hands each to a callback, which
 * either collects it or appends its re-encoded upper-case form. Both public functions share the
 * walk, so malformed bytes become the replacement character in either result.
 */
#include "engine/ui/Utf8.h"

#include <utf8proc.h>

namespace engine {

namespace {

// Calls `emit` for every code point of `text`.
template <class F>
void ForEachCodePoint(std::string_view text, F&& emit) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
        // Malformed input gives a negative result; stepping one byte keeps the loop moving and
        // tries again at the next byte.
        if (used <= 0) {
            cp = static_cast<utf8proc_int32_t>(Utf8::kReplacement);
            used = 1;
        }
        emit(static_cast<char32_t>(cp));
        bytes += used;
        left -= used;
    }
}

}  // namespace

void Utf8::Decode(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    ForEachCodePoint(text, [&](char32_t cp) { out.push_back(cp); });
}

std::string Utf8::ToUpper(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t cp) {
        // Four bytes hold the longest UTF-8 sequence.
        utf8proc_uint8_t buffer[4];
        const auto upper = utf8proc_toupper(static_cast<utf8proc_int32_t>(cp));
        const auto n = utf8proc_encode_char(upper, buffer);
        result.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    });
    return result;
}

}  // namespace engine
