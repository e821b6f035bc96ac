/*
 * Turns a TrueType file into a packed glyph atlas with metrics, and converts that atlas to and
 * from bytes for a cache. Bake measures and places the glyphs and keeps a copy of the font file;
 * the first texture() call repeats the same packing through GlyphRanges, this time into pixels,
 * and then drops the copy. The two runs must use the same ranges, size, padding and side, or the
 * texture corners stored by Bake would point at the wrong pixels. Pack goes through texture(), so
 * it writes drawn pixels, while Unpack fills the pixels itself and leaves no font bytes behind, so
 * nothing is drawn later. Find searches the sorted glyph list that both paths produce.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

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

// Pixel height passed to stb for packing, placing and metrics alike; it is also part of AtlasKey,
// so changing it makes cached atlases miss.
constexpr float kBakedSize = 48.0f;
// Goes into the atlas key: a change of how glyphs are baked or packed makes old caches miss.
constexpr std::uint64_t kAtlasFormat = 1;

// Punctuation and signs outside the contiguous ranges that texts commonly use.
constexpr int kExtraCodePoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                                    0x2022, 0x2026, 0x20AC, 0x20BD, 0x2116, 0x2122, 0xFFFD};

// A run of count code points starting at first: {0x20, 0x5F} covers 0x20 to 0x7E.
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
    // The seed alters the starting state, so the same bytes hash differently as an atlas key
    // (kAtlasFormat) and as a checksum (0).
    explicit WordHash(std::uint64_t seed) : _hash(1469598103934665603ull ^ seed) {}
    void Add(std::uint64_t word) {
        _hash ^= word;
        _hash *= 1099511628211ull;
        _hash ^= _hash >> 29;
    }
    // Eleven bytes go in as one eight-byte word, three single-byte words and the length 11. The
    // words are read in the host's byte order, so the hash depends on it.
    void Add(std::string_view bytes) {
        std::size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, 8);
            Add(word);
        }
        for (; at < bytes.size(); ++at) Add(static_cast<unsigned char>(bytes[at]));
        // Without the length, on a little-endian host the single byte 0x41 and the eight bytes
        // 0x41 followed by seven zeros would hash alike.
        Add(bytes.size());
    }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash;
};

}  // namespace

// Whatever decides the atlas contents has to be hashed here; an input left out would let a stale
// cache entry match.
std::uint64_t Font::AtlasKey(std::string_view fontBytes) {
    WordHash hash(kAtlasFormat);
    hash.Add(fontBytes);
    // Kept to a thousandth of a pixel: 48.0 is hashed as 48000.
    hash.Add(static_cast<std::uint64_t>(kBakedSize * 1000.0f));
    // The first code point fills the high 32 bits and the count the low ones, so swapping the two
    // gives another word.
    for (const Range& r : kRanges)
        hash.Add(static_cast<std::uint64_t>(r.first) << 32 | static_cast<std::uint32_t>(r.count));
    for (int cp : kExtraCodePoints) hash.Add(static_cast<std::uint64_t>(cp));
    return hash.Value();
}

namespace {

// Pixels of empty space around each glyph in the atlas.
constexpr int kPadding = 1;

// The glyph set as stb packs it: one range per contiguous block and one of the extra
// code points, each with the placements stb writes for it.
class GlyphRanges {
public:
    // Three contiguous ranges plus the extras, which take the last index.
    static constexpr int kCount = int(std::size(kRanges)) + 1;

    // The placement vectors get their final size before stb is handed pointers into them; resizing
    // one later would leave its range pointing at freed memory.
    GlyphRanges() {
        for (int i = 0; i < kCount; ++i) {
            const bool extra = i == kCount - 1;
            const int count = extra ? int(std::size(kExtraCodePoints)) : kRanges[i].count;
            _placed[i].resize(std::size_t(count));
            _ranges[i] = {};
            _ranges[i].font_size = kBakedSize;
            _ranges[i].first_unicode_codepoint_in_range = extra ? 0 : kRanges[i].first;
            // stb reads the code points from this array when it is set and otherwise counts up
            // from the first one. The cast only matches stb's non-const field.
            _ranges[i].array_of_unicode_codepoints = extra ? const_cast<int*>(kExtraCodePoints) : nullptr;
            _ranges[i].num_chars = count;
            _ranges[i].chardata_for_range = _placed[i].data();
            _glyphCount += count;
        }
        // One rectangle per code point: 95 + 96 + 96 + 15 = 302.
        _rects.resize(std::size_t(_glyphCount));
    }
    // A copy's ranges would still point into the source object's placements.
    GlyphRanges(const GlyphRanges&) = delete;
    GlyphRanges& operator=(const GlyphRanges&) = delete;

    /// Places every glyph's rectangle in the pack's square; false when they do not all fit.
    bool Pack(stbtt_pack_context& pack, const stbtt_fontinfo& info) {
        // Rectangles come out in range order and, within a range, in code point order; Place
        // relies on that to pair them up again.
        const int gathered = stbtt_PackFontRangesGatherRects(&pack, &info, _ranges, kCount, _rects.data());
        stbtt_PackFontRangesPackRects(&pack, _rects.data(), gathered);
        return std::all_of(_rects.begin(), _rects.begin() + gathered,
                           [](const stbrp_rect& r) { return r.was_packed != 0; });
    }
    /// Draws the packed glyphs into the pack's pixels and writes their placements.
    bool Draw(stbtt_pack_context& pack, const stbtt_fontinfo& info) {
        return stbtt_PackFontRangesRenderIntoRects(&pack, &info, _ranges, kCount, _rects.data()) != 0;
    }
    /// Writes the placements Draw writes, without drawing: the same numbers
    /// stbtt_PackFontRangesRenderIntoRects gives a packed glyph (no oversampling). The
    /// code points without a glyph of their own are left out (they fall back to '?').
    void Place(const stbtt_fontinfo& info) {
        // Converts font units to pixels, so that ascent minus descent spans the baked size.
        const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
        // Runs on across the ranges and also advances past skipped code points, which keeps it in
        // step with the rectangles.
        std::size_t k = 0;
        for (int i = 0; i < kCount; ++i)
            for (int j = 0; j < _ranges[i].num_chars; ++j, ++k) {
                const stbrp_rect& r = _rects[k];
                const int glyph = stbtt_FindGlyphIndex(&info, CodePoint(i, j));
                if (!glyph || !r.was_packed || r.w == 0 || r.h == 0) continue;
                // A rectangle includes the padding on its left and top: x 10 with width 21 gives
                // pixels 11 up to 31, 20 wide. A space has a rectangle of padding alone, so it
                // passes the test above and keeps its advance with an empty quad.
                const int x = r.x + kPadding, y = r.y + kPadding, w = r.w - kPadding, h = r.h - kPadding;
                int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
                stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
                stbtt_packedchar& placed = _placed[i][std::size_t(j)];
                placed.x0 = static_cast<unsigned short>(x);
                placed.y0 = static_cast<unsigned short>(y);
                placed.x1 = static_cast<unsigned short>(x + w);
                placed.y1 = static_cast<unsigned short>(y + h);
                placed.xadvance = scale * float(advance);
                placed.xoff = float(x0);
                placed.yoff = float(y0);
                placed.xoff2 = float(x0 + w);
                placed.yoff2 = float(y0 + h);
            }
    }
    int CodePoint(int range, int index) const {
        const stbtt_pack_range& r = _ranges[range];
        return r.array_of_unicode_codepoints ? r.array_of_unicode_codepoints[index]
                                             : r.first_unicode_codepoint_in_range + index;
    }
    const stbtt_packedchar* placed(int range) const { return _placed[range].data(); }
    int count(int range) const { return _ranges[range].num_chars; }

private:
    std::vector<stbtt_packedchar> _placed[kCount];
    stbtt_pack_range _ranges[kCount];
    std::vector<stbrp_rect> _rects;
    int _glyphCount = 0;
};

// Fewer than 12 bytes cannot hold the font header, so stb is not asked to read them. On success
// info keeps pointing into fontBytes, which must outlive its use.
bool InitFont(std::string_view fontBytes, stbtt_fontinfo& info) {
    const auto* data = reinterpret_cast<const unsigned char*>(fontBytes.data());
    const int offset = fontBytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    return offset >= 0 && stbtt_InitFont(&info, data, offset);
}

}  // namespace

Result<std::shared_ptr<const Font>> Font::Bake(std::string_view fontBytes, const std::string& name,
                                               std::function<void(const Font&)> drawn) {
    stbtt_fontinfo info;
    if (!InitFont(fontBytes, info)) return Failure("font file '" + name + "' is not a TrueType font");

    // The smallest square that holds every glyph.
    GlyphRanges glyphs;
    // Stays 0 when no size fits or stb cannot start packing, which is the failure tested below.
    int side = 0;
    for (int tried : {512, 1024, 2048}) {
        stbtt_pack_context pack;
        // With null pixels stb only sets up the packer, so trying a size costs no texture memory.
        if (!stbtt_PackBegin(&pack, nullptr, tried, tried, 0, kPadding, nullptr)) break;
        const bool fits = glyphs.Pack(pack, info);
        // Frees the packer's own storage; the rectangles live in glyphs and survive it.
        stbtt_PackEnd(&pack);
        if (fits) {
            side = tried;
            break;
        }
    }
    if (!side) return Failure("font file '" + name + "' could not be baked into a texture");
    glyphs.Place(info);

    auto font = std::make_shared<Font>();
    font->_path = name;
    font->_bakedSize = kBakedSize;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    font->_ascent = float(ascent) * scale;
    font->_descent = float(descent) * scale;
    font->_lineGap = float(lineGap) * scale;
    for (int i = 0; i < GlyphRanges::kCount; ++i) {
        for (int k = 0; k < glyphs.count(i); ++k) {
            const int cp = glyphs.CodePoint(i, k);
            if (!stbtt_FindGlyphIndex(&info, cp)) continue;  // not in this font: falls back to '?'
            // The pen starts at the origin, so the quad comes out relative to it, and stb moves x
            // on by the advance, which is then stored as the glyph's last value. The final 0 turns
            // off rounding to whole pixels.
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(glyphs.placed(i), side, side, k, &x, &y, &q, 0);
            font->_glyphs.push_back({static_cast<char32_t>(cp), q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, x});
        }
    }
    // Find's binary search and Unpack's order check both need ascending code points.
    std::sort(font->_glyphs.begin(), font->_glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codePoint < b.codePoint; });
    font->_texture.name = "font:" + name;
    font->_texture.channels = 1;
    font->_texture.width = font->_texture.height = side;
    // The caller's bytes may be gone by the time the glyphs are drawn, so the font owns a copy.
    font->_fontBytes.assign(fontBytes);
    font->_drawn = std::move(drawn);
    // Points into _glyphs, so it is set after the sort and the list must not change afterwards.
    // During this call the fallback is still null, so a font without '?' ends up with none.
    font->_fallback = font->Find(U'?');
    return std::shared_ptr<const Font>(std::move(font));
}

// Concurrent first callers wait in call_once until the drawing ends. The flag is local, so only
// the call that drew notifies, and a failed drawing is neither announced nor tried again.
const Texture& Font::texture() const {
    bool drewNow = false;
    std::call_once(_drawOnce, [&] { drewNow = DrawGlyphs(); });
    // Outside the once: what it is told may read the texture again (Pack).
    if (drewNow && _drawn) _drawn(*this);
    return _texture;
}

bool Font::DrawGlyphs() const {
    if (_fontBytes.empty()) return false;
    // The bake's packing again, at the side it chose: the same rectangles, now drawn into.
    stbtt_fontinfo info;
    GlyphRanges glyphs;
    stbtt_pack_context pack;
    _texture.pixels.assign(std::size_t(_texture.width) * std::size_t(_texture.height), 0);
    // The chain stops at the first failure, so ok being true means packing has begun and must be
    // ended.
    bool ok = InitFont(_fontBytes, info) &&
              stbtt_PackBegin(&pack, _texture.pixels.data(), _texture.width, _texture.height, 0, kPadding, nullptr);
    if (ok) {
        ok = glyphs.Pack(pack, info) && glyphs.Draw(pack, info);
        stbtt_PackEnd(&pack);
    }
    // Swapping with an empty string releases the buffer, which clear() would keep. It must come
    // after the drawing, since info points into these bytes.
    std::string().swap(_fontBytes);
    if (!ok) {
        // Empty pixels mark the failure; width, height and the metrics stay, so layout is
        // unaffected.
        _texture.pixels.clear();
        Log::Error(LogTag::Ui, "font '{}': its glyphs could not be drawn; its texts draw as blocks", _path);
    }
    return ok;
}

namespace {

constexpr char kAtlasMagic[4] = {'S', 'F', 'A', 'T'};
constexpr int kMaxAtlasSide = 4096;
// The code point and nine floats: 40 bytes.
constexpr std::size_t kGlyphBytes = 4 + 9 * 4;
// Magic, key, four metric floats, then width, height and glyph count: also 40 bytes.
constexpr std::size_t kAtlasHeaderBytes = 4 + 8 + 4 * 4 + 3 * 4;

// Appends values as raw memory in host byte order, so only plain number types belong here and
// their exact widths define the format.
class Writer {
public:
    template <class T>
    void Put(T value) {
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    std::string out;
};

// Reading past the end yields zeros or an empty view instead of touching memory outside, and the
// position still advances, so later reads come up empty too.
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

// The layout is header, glyphs, pixels, checksum, and Unpack reads it in the same order. With 200
// glyphs and a side of 512 that is 40 + 8000 + 262144 + 8 = 270192 bytes.
std::string Font::Pack(std::uint64_t key) const {
    const Texture& atlas = texture();
    Writer w;
    w.out.append(kAtlasMagic, sizeof kAtlasMagic);
    w.Put(key);
    for (float v : {_bakedSize, _ascent, _descent, _lineGap}) w.Put(v);
    w.Put(static_cast<std::int32_t>(atlas.width));
    w.Put(static_cast<std::int32_t>(atlas.height));
    w.Put(static_cast<std::uint32_t>(_glyphs.size()));
    for (const Glyph& g : _glyphs) {
        w.Put(static_cast<std::uint32_t>(g.codePoint));
        for (float v : {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, g.advance}) w.Put(v);
    }
    w.out.append(reinterpret_cast<const char*>(atlas.pixels.data()), atlas.pixels.size());
    // The checksum is computed before Put appends it, so it covers everything but itself.
    w.Put(Checksum(w.out));
    return std::move(w.out);
}

Result<std::shared_ptr<const Font>> Font::Unpack(std::string_view bytes, std::uint64_t key, const std::string& name) {
    // The length test comes first because the comparison and the split into body and checksum both
    // need that many bytes.
    if (bytes.size() < kAtlasHeaderBytes + 8 || std::memcmp(bytes.data(), kAtlasMagic, sizeof kAtlasMagic) != 0)
        return Failure("not a font atlas (no SFAT header)");
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    std::uint64_t stored;
    std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
    if (Checksum(body) != stored) return Failure("font atlas checksum does not match (damaged file)");
    // The body still includes the magic, since the checksum covers it; the reader starts just
    // behind it.
    Reader r(body.substr(sizeof kAtlasMagic));
    if (r.Get<std::uint64_t>() != key) return Failure("font atlas of another font, size or glyph set");
    auto font = std::make_shared<Font>();
    font->_path = name;
    font->_bakedSize = r.Get<float>();
    font->_ascent = r.Get<float>();
    font->_descent = r.Get<float>();
    font->_lineGap = r.Get<float>();
    Texture& texture = font->_texture;
    texture.name = "font:" + name;
    texture.channels = 1;
    texture.width = r.Get<std::int32_t>();
    texture.height = r.Get<std::int32_t>();
    const auto glyphCount = r.Get<std::uint32_t>();
    // The sides are bounded before they are multiplied, which also keeps negative values out of
    // the unsigned arithmetic. The exact length match comes before the resize, so a wrong glyph
    // count cannot cause a huge allocation.
    if (texture.width < 1 || texture.width > kMaxAtlasSide || texture.height < 1 || texture.height > kMaxAtlasSide ||
        body.size() != kAtlasHeaderBytes + std::size_t(glyphCount) * kGlyphBytes +
                           std::size_t(texture.width) * std::size_t(texture.height))
        return Failure("font atlas sizes do not add up to the file's length");
    font->_glyphs.resize(glyphCount);
    for (Glyph& g : font->_glyphs) {
        g.codePoint = static_cast<char32_t>(r.Get<std::uint32_t>());
        // The order has to match the list of floats in Pack.
        for (float* v : {&g.x0, &g.y0, &g.x1, &g.y1, &g.u0, &g.v0, &g.u1, &g.v1, &g.advance}) *v = r.Get<float>();
    }
    const std::string_view pixels = r.Take(std::size_t(texture.width) * std::size_t(texture.height));
    texture.pixels.assign(pixels.begin(), pixels.end());
    if (!std::is_sorted(font->_glyphs.begin(), font->_glyphs.end(),
                        [](const Glyph& a, const Glyph& b) { return a.codePoint < b.codePoint; }))
        return Failure("font atlas glyphs out of order");
    font->_fallback = font->Find(U'?');
    return std::shared_ptr<const Font>(std::move(font));
}

// Finds the first glyph not below cp and accepts it only on an exact match. The pointer refers
// into this font's list, so it is valid only while the font lives.
const Font::Glyph* Font::Find(char32_t cp) const {
    auto it = std::lower_bound(_glyphs.begin(), _glyphs.end(), cp,
                               [](const Glyph& g, char32_t value) { return g.codePoint < value; });
    if (it != _glyphs.end() && it->codePoint == cp) return &*it;
    return _fallback;
}

}  // namespace engine
