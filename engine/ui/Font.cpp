#include "engine/ui/Font.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr float kBakedSize = 48.0f;

// Punctuation and signs outside the contiguous ranges that texts commonly use.
constexpr int kExtraCodePoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                                    0x2022, 0x2026, 0x20AC, 0x20BD, 0x2116, 0x2122, 0xFFFD};

struct Range {
    int first;
    int count;
};
// Basic Latin, Latin-1, and Cyrillic (with Ё/ё and the Ukrainian and Belarusian letters).
constexpr Range kRanges[] = {{0x20, 0x5F}, {0xA0, 0x60}, {0x400, 0x60}};

}  // namespace

std::shared_ptr<const Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "font file '" + file.string() + "' cannot be opened";
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = "font file '" + file.string() + "' is not a TrueType font";
        return nullptr;
    }

    constexpr int kRangeCount = int(std::size(kRanges)) + 1;
    std::vector<stbtt_packedchar> packed[kRangeCount];
    stbtt_pack_range ranges[kRangeCount];
    for (int i = 0; i < kRangeCount; ++i) {
        const bool extra = i == kRangeCount - 1;
        const int count = extra ? int(std::size(kExtraCodePoints)) : kRanges[i].count;
        packed[i].resize(std::size_t(count));
        ranges[i] = {};
        ranges[i].font_size = kBakedSize;
        ranges[i].first_unicode_codepoint_in_range = extra ? 0 : kRanges[i].first;
        ranges[i].array_of_unicode_codepoints = extra ? const_cast<int*>(kExtraCodePoints) : nullptr;
        ranges[i].num_chars = count;
        ranges[i].chardata_for_range = packed[i].data();
    }

    auto texture = std::make_shared<Texture>();
    texture->name = "font:" + file.string();
    texture->channels = 1;
    // The smallest square that holds every glyph: places are tried first, and glyphs are
    // drawn only at the size where they all fit.
    int glyphCount = 0;
    for (const stbtt_pack_range& r : ranges) glyphCount += r.num_chars;
    std::vector<stbrp_rect> rects(static_cast<std::size_t>(glyphCount));
    bool baked = false;
    for (int side : {512, 1024, 2048}) {
        texture->width = texture->height = side;
        texture->pixels.assign(std::size_t(side) * std::size_t(side), 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, texture->pixels.data(), side, side, 0, 1, nullptr)) break;
        const int gathered = stbtt_PackFontRangesGatherRects(&pack, &info, ranges, kRangeCount, rects.data());
        stbtt_PackFontRangesPackRects(&pack, rects.data(), gathered);
        const bool fits =
            std::all_of(rects.begin(), rects.begin() + gathered, [](const stbrp_rect& r) { return r.was_packed != 0; });
        baked = fits && stbtt_PackFontRangesRenderIntoRects(&pack, &info, ranges, kRangeCount, rects.data()) != 0;
        stbtt_PackEnd(&pack);
        if (fits) break;
    }
    if (!baked) {
        error = "font file '" + file.string() + "' could not be baked into a texture";
        return nullptr;
    }

    auto font = std::shared_ptr<Font>(new Font());
    font->_path = file.string();
    font->_bakedSize = kBakedSize;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    font->_ascent = float(ascent) * scale;
    font->_descent = float(descent) * scale;
    font->_lineGap = float(lineGap) * scale;
    for (int i = 0; i < kRangeCount; ++i) {
        for (int k = 0; k < ranges[i].num_chars; ++k) {
            const int cp = ranges[i].array_of_unicode_codepoints ? ranges[i].array_of_unicode_codepoints[k]
                                                                 : ranges[i].first_unicode_codepoint_in_range + k;
            if (!stbtt_FindGlyphIndex(&info, cp)) continue;  // not in this font: falls back to '?'
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(packed[i].data(), texture->width, texture->height, k, &x, &y, &q, 0);
            font->_glyphs.push_back({static_cast<char32_t>(cp), q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, x});
        }
    }
    std::sort(font->_glyphs.begin(), font->_glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codePoint < b.codePoint; });
    font->_texture = std::move(texture);
    font->_fallback = font->Find(U'?');
    return font;
}

const Font::Glyph* Font::Find(char32_t cp) const {
    auto it = std::lower_bound(_glyphs.begin(), _glyphs.end(), cp,
                               [](const Glyph& g, char32_t value) { return g.codePoint < value; });
    if (it != _glyphs.end() && it->codePoint == cp) return &*it;
    return _fallback;
}

}  // namespace engine
