#pragma once
// Utf8: decoding UTF-8 into code points and Unicode upper-casing (through utf8proc).
//
//   std::vector<char32_t> cps;
//   Utf8::Decode("Привет", cps);                 // 6 code points
//   std::string loud = Utf8::ToUpper("играть");  // "ИГРАТЬ"
//
// Invalid bytes decode to U+FFFD, one per bad byte, so a broken string still shows.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    /// Replaces the contents of `out`; keeps its capacity.
    static void Decode(std::string_view text, std::vector<char32_t>& out);
    static std::string ToUpper(std::string_view text);
};

}  // namespace engine
