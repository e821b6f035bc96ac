#include "engine/ui/Font.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr float kBakedSize = 48.0f;
// Goes into the atlas key: a change of how glyphs are baked or packed makes old caches miss.
constexpr std::uint64_t kAtlasFormat = 1;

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

namespace {

// FNV-1a's steps over eight bytes at a time, with a shift to mix the high bits down: the
// font and its atlas are each most of a megabyte and are hashed at every start.
class WordHash {
public:
    explicit WordHash(std::uint64_t seed) : _hash(1469598103934665603ull ^ seed) {}
    void Add(std::uint64_t word) {
        _hash ^= word;
        _hash *= 1099511628211ull;
        _hash ^= _hash >> 29;
    }
    void Add(std::string_view bytes) {
        std::size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, 8);
            Add(word);
        }
        for (; at < bytes.size(); ++at) Add(static_cast<unsigned char>(bytes[at]));
        Add(bytes.size());
    }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash;
};

}  // namespace

std::uint64_t Font::AtlasKey(std::string_view fontBytes) {
    WordHash hash(kAtlasFormat);
    hash.Add(fontBytes);
    hash.Add(static_cast<std::uint64_t>(kBakedSize * 1000.0f));
    for (const Range& r : kRanges)
        hash.Add(static_cast<std::uint64_t>(r.first) << 32 | static_cast<std::uint32_t>(r.count));
    for (int cp : kExtraCodePoints) hash.Add(static_cast<std::uint64_t>(cp));
    return hash.Value();
}

Result<std::shared_ptr<const Font>> Font::Bake(std::string_view fontBytes, const std::string& name) {
    const auto* data = reinterpret_cast<const unsigned char*>(fontBytes.data());
    stbtt_fontinfo info;
    const int offset = fontBytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&info, data, offset))
        return Failure("font file '" + name + "' is not a TrueType font");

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
    texture->name = "font:" + name;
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
    if (!baked) return Failure("font file '" + name + "' could not be baked into a texture");

    auto font = std::make_shared<Font>();
    font->_path = name;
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
    return std::shared_ptr<const Font>(std::move(font));
}

namespace {

constexpr char kAtlasMagic[4] = {'S', 'F', 'A', 'T'};
constexpr int kMaxAtlasSide = 4096;
constexpr std::size_t kGlyphBytes = 4 + 9 * 4;
constexpr std::size_t kAtlasHeaderBytes = 4 + 8 + 4 * 4 + 3 * 4;

class Writer {
public:
    template <class T>
    void Put(T value) {
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    std::string out;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}
    template <class T>
    T Get() {
        T value{};
        if (_at + sizeof value <= _bytes.size()) std::memcpy(&value, _bytes.data() + _at, sizeof value);
        _at += sizeof value;
        return value;
    }
    std::string_view Take(std::size_t size) {
        const std::string_view part = _at + size <= _bytes.size() ? _bytes.substr(_at, size) : std::string_view();
        _at += size;
        return part;
    }

private:
    std::string_view _bytes;
    std::size_t _at = 0;
};

std::uint64_t Checksum(std::string_view bytes) {
    WordHash hash(0);
    hash.Add(bytes);
    return hash.Value();
}

}  // namespace

std::string Font::Pack(std::uint64_t key) const {
    Writer w;
    w.out.append(kAtlasMagic, sizeof kAtlasMagic);
    w.Put(key);
    for (float v : {_bakedSize, _ascent, _descent, _lineGap}) w.Put(v);
    w.Put(static_cast<std::int32_t>(_texture->width));
    w.Put(static_cast<std::int32_t>(_texture->height));
    w.Put(static_cast<std::uint32_t>(_glyphs.size()));
    for (const Glyph& g : _glyphs) {
        w.Put(static_cast<std::uint32_t>(g.codePoint));
        for (float v : {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, g.advance}) w.Put(v);
    }
    w.out.append(reinterpret_cast<const char*>(_texture->pixels.data()), _texture->pixels.size());
    w.Put(Checksum(w.out));
    return std::move(w.out);
}

Result<std::shared_ptr<const Font>> Font::Unpack(std::string_view bytes, std::uint64_t key, const std::string& name) {
    if (bytes.size() < kAtlasHeaderBytes + 8 || std::memcmp(bytes.data(), kAtlasMagic, sizeof kAtlasMagic) != 0)
        return Failure("not a font atlas (no SFAT header)");
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    std::uint64_t stored;
    std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
    if (Checksum(body) != stored) return Failure("font atlas checksum does not match (damaged file)");
    Reader r(body.substr(sizeof kAtlasMagic));
    if (r.Get<std::uint64_t>() != key) return Failure("font atlas of another font, size or glyph set");
    auto font = std::make_shared<Font>();
    font->_path = name;
    font->_bakedSize = r.Get<float>();
    font->_ascent = r.Get<float>();
    font->_descent = r.Get<float>();
    font->_lineGap = r.Get<float>();
    auto texture = std::make_shared<Texture>();
    texture->name = "font:" + name;
    texture->channels = 1;
    texture->width = r.Get<std::int32_t>();
    texture->height = r.Get<std::int32_t>();
    const auto glyphCount = r.Get<std::uint32_t>();
    if (texture->width < 1 || texture->width > kMaxAtlasSide || texture->height < 1 ||
        texture->height > kMaxAtlasSide ||
        body.size() != kAtlasHeaderBytes + std::size_t(glyphCount) * kGlyphBytes +
                           std::size_t(texture->width) * std::size_t(texture->height))
        return Failure("font atlas sizes do not add up to the file's length");
    font->_glyphs.resize(glyphCount);
    for (Glyph& g : font->_glyphs) {
        g.codePoint = static_cast<char32_t>(r.Get<std::uint32_t>());
        for (float* v : {&g.x0, &g.y0, &g.x1, &g.y1, &g.u0, &g.v0, &g.u1, &g.v1, &g.advance}) *v = r.Get<float>();
    }
    const std::string_view pixels = r.Take(std::size_t(texture->width) * std::size_t(texture->height));
    texture->pixels.assign(pixels.begin(), pixels.end());
    if (!std::is_sorted(font->_glyphs.begin(), font->_glyphs.end(),
                        [](const Glyph& a, const Glyph& b) { return a.codePoint < b.codePoint; }))
        return Failure("font atlas glyphs out of order");
    font->_texture = std::move(texture);
    font->_fallback = font->Find(U'?');
    return std::shared_ptr<const Font>(std::move(font));
}

const Font::Glyph* Font::Find(char32_t cp) const {
    auto it = std::lower_bound(_glyphs.begin(), _glyphs.end(), cp,
                               [](const Glyph& g, char32_t value) { return g.codePoint < value; });
    if (it != _glyphs.end() && it->codePoint == cp) return &*it;
    return _fallback;
}

}  // namespace engine
