// A baked font measures and places its glyphs as stb's own packing does, and draws
// their pixels only when its texture is first asked for, once.
#include "engine/core/ReadFile.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlasCache.h"
#include "engine/ui/FontLibrary.h"
#include "tests/support/TestRuntime.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <vector>

namespace engine::testing {
namespace {

const std::string& FontBytes() {
    static const std::string bytes = *ReadFile(AssetRoot() / FontLibrary::kDefaultFontPath);
    return bytes;
}

// What stb's own packing and drawing give Font's glyph set (Basic Latin, Latin-1,
// Cyrillic and the extra signs, in that order) at the side the font chose: the quads and
// advances of the glyphs the font has, and the pixels.
struct StbBake {
    std::vector<Font::Glyph> glyphs;
    std::vector<std::uint8_t> pixels;
};

// Packs the four sets in one context, then turns each placement into the quad and advance that
// Font is expected to hold. The side must be the one Font chose, because both the placement and
// the texture coordinates depend on it.
StbBake BakeWithStb(const std::string& bytes, int side) {
    // Fifteen entries, matching the count in the last set. With 95, 96 and 96 from the others, 302
    // code points are asked for.
    static int extra[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                          0x2022, 0x2026, 0x20AC, 0x20BD, 0x2116, 0x2122, 0xFFFD};
    const struct {
        int first, count;
        int* list;
    } sets[] = {{0x20, 0x5F, nullptr}, {0xA0, 0x60, nullptr}, {0x400, 0x60, nullptr}, {0, 15, extra}};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo info;
    EXPECT_TRUE(stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0)));
    std::vector<std::vector<stbtt_packedchar>> placed;
    std::vector<stbtt_pack_range> ranges;
    for (const auto& set : sets) {
        // The ranges keep pointers into these inner vectors. When the outer vector grows it moves
        // them and their buffers stay where they are, so the pointers remain valid.
        placed.emplace_back(std::size_t(set.count));
        stbtt_pack_range r{};
        // Has to equal the size Font bakes at, since quads and advances are compared exactly.
        r.font_size = 48.0f;
        r.first_unicode_codepoint_in_range = set.first;
        // With no list stb counts up from the first code point, so 0x20 with 0x5F entries ends at
        // 0x7E; with a list the first code point is ignored.
        r.array_of_unicode_codepoints = set.list;
        r.num_chars = set.count;
        r.chardata_for_range = placed.back().data();
        ranges.push_back(r);
    }
    StbBake out;
    out.pixels.assign(std::size_t(side) * std::size_t(side), 0);
    stbtt_pack_context pack;
    // Stride 0 means rows follow each other without gaps, and one pixel of padding separates the
    // glyphs. Another padding would shift the placements away from Font's.
    EXPECT_TRUE(stbtt_PackBegin(&pack, out.pixels.data(), side, side, 0, 1, nullptr));
    EXPECT_TRUE(stbtt_PackFontRanges(&pack, data, 0, ranges.data(), int(ranges.size())));
    stbtt_PackEnd(&pack);
    for (std::size_t i = 0; i < ranges.size(); ++i)
        for (int k = 0; k < ranges[i].num_chars; ++k) {
            const int cp = sets[i].list ? sets[i].list[k] : sets[i].first + k;
            // Packing fills a slot even for a code point the font lacks, using its missing-glyph
            // shape; such slots are left out.
            if (!stbtt_FindGlyphIndex(&info, cp)) continue;
            // Starting from zero for each glyph keeps the quad relative to the origin, and stb
            // then moves x on by the advance, which is why x is stored as the last field.
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(placed[i].data(), side, side, k, &x, &y, &q, 0);
            out.glyphs.push_back({char32_t(cp), q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, x});
        }
    return out;
}

TEST(Font, MeasuresAsStbPacksAndDrawsOnFirstUse) {
    int drawnCalls = 0;
    // The callback counts how often the pixels are made, which the checks below use to tell baking
    // from drawing.
    const auto baked = Font::Bake(FontBytes(), "fonts/DejaVuSans.ttf", [&](const Font&) { ++drawnCalls; });
    ASSERT_TRUE(baked) << baked.error();
    const Font& font = **baked;
    EXPECT_EQ(drawnCalls, 0) << "the bake draws nothing";
    const Texture& atlas = font.texture();
    EXPECT_EQ(drawnCalls, 1);
    EXPECT_EQ(&font.texture(), &atlas);
    EXPECT_EQ(drawnCalls, 1) << "drawn once";

    const StbBake stb = BakeWithStb(FontBytes(), atlas.width);
    // Keeps the loop below from passing on a nearly empty list: of the 302 code points, more than
    // 300 must be in the font.
    ASSERT_GT(stb.glyphs.size(), 300u);
    for (const Font::Glyph& want : stb.glyphs) {
        const Font::Glyph* got = font.Find(want.codePoint);
        ASSERT_TRUE(got);
        // Makes sure Find returned this very glyph and not another one in its place.
        ASSERT_EQ(got->codePoint, want.codePoint);
        // Walks the fields through member pointers, so a new measured field of Glyph has to be
        // added here to be compared.
        for (auto field : {&Font::Glyph::x0, &Font::Glyph::y0, &Font::Glyph::x1, &Font::Glyph::y1, &Font::Glyph::u0,
                           &Font::Glyph::v0, &Font::Glyph::u1, &Font::Glyph::v1, &Font::Glyph::advance})
            EXPECT_EQ(got->*field, want.*field) << "code point " << std::uint32_t(want.codePoint);
    }
    EXPECT_TRUE(atlas.pixels == stb.pixels);
}

TEST(Font, AFontNobodyDrawsKeepsNoPixelsAndNoCache) {
    TestRuntime rt;
    const Font* font = FontLibrary::Of(rt.runtime()).Get("");
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->Find(U'W'));
    // Measuring must work while nothing has been drawn yet.
    EXPECT_GT(font->Find(U'W')->advance, 0.0f);
    const std::filesystem::path cached = FontAtlasCache(rt.dataDir()).FileFor(Font::AtlasKey(FontBytes()));
    EXPECT_FALSE(std::filesystem::exists(cached)) << "no atlas kept for a font never drawn";
    // This call draws the pixels and so stores the atlas; the check that no file exists has to
    // come before it.
    EXPECT_FALSE(font->texture().pixels.empty());
    EXPECT_TRUE(std::filesystem::exists(cached)) << "drawn: its atlas is kept";
}

}  // namespace
}  // namespace engine::testing
