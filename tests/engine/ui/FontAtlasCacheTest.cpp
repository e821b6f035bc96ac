// The baked font atlas cache in the data directory: a start reads it instead of baking,
// and a damaged or foreign cache is baked again and written whole.
#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/ui/FontAtlasCache.h"
#include "engine/ui/FontLibrary.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace engine::testing {
namespace {

// The static is filled on the first call and shared afterwards, so the tests use the same bytes
// for baking and for the cache key.
const std::string& FontBytes() {
    static const std::string bytes = *ReadFile(AssetRoot() / FontLibrary::kDefaultFontPath);
    return bytes;
}

std::filesystem::path CacheFile(const std::filesystem::path& dataDir) {
    // The key is computed from the font's bytes, which leads to the same file the library uses for
    // this font.
    return FontAtlasCache(dataDir).FileFor(Font::AtlasKey(FontBytes()));
}

// Compares exactly, not within a tolerance, because a cached atlas must give back the same values
// that were stored. The four code points sample Latin, Cyrillic and punctuation. A failed ASSERT
// ends this helper but not the test that called it.
void ExpectSameFont(const Font& a, const Font& b) {
    EXPECT_EQ(a.ascent(), b.ascent());
    EXPECT_EQ(a.texture().width, b.texture().width);
    EXPECT_TRUE(a.texture().pixels == b.texture().pixels);
    for (char32_t cp : {U'W', U'Ж', U'?', U'…'}) {
        ASSERT_TRUE(a.Find(cp) && b.Find(cp));
        EXPECT_EQ(a.Find(cp)->advance, b.Find(cp)->advance);
        EXPECT_EQ(a.Find(cp)->u1, b.Find(cp)->u1);
    }
}

TEST(FontAtlasCache, PacksAndUnpacksTheBakedFont) {
    const auto baked = Font::Bake(FontBytes(), "fonts/DejaVuSans.ttf");
    ASSERT_TRUE(baked) << baked.error();
    // The key given to Unpack must equal the one packed in; 7 and 8 are arbitrary and just have to
    // differ.
    const auto unpacked = Font::Unpack((*baked)->Pack(7), 7, "fonts/DejaVuSans.ttf");
    ASSERT_TRUE(unpacked) << unpacked.error();
    ExpectSameFont(**unpacked, **baked);
    EXPECT_FALSE(Font::Unpack((*baked)->Pack(7), 8, "fonts/DejaVuSans.ttf")) << "another key";
}

TEST(FontAtlasCache, TheNextStartReadsTheCachedAtlas) {
    TempDir dataDir;
    {
        // The block ends the first runtime before the second starts on the same data directory, as
        // two successive program starts would.
        TestRuntime first({.dataDir = dataDir.path()});
        const Font* drawn = FontLibrary::Of(first.runtime()).Get("");
        ASSERT_TRUE(drawn);
        drawn->texture();  // the first draw makes the pixels, which are kept
    }
    ASSERT_TRUE(std::filesystem::exists(CacheFile(dataDir.path())));
    // An atlas of another face under this font's key: what the next start shows proves
    // it was read, not baked.
    const std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!std::filesystem::exists(bold)) GTEST_SKIP() << "no " << bold;
    const auto other = Font::Bake(*ReadFile(bold), "bold");
    ASSERT_TRUE(other) << other.error();
    // Replaces the file the first start left, under the key of the regular font, so the next start
    // finds the bold atlas where it looks for its own.
    FontAtlasCache(dataDir.path()).Store(Font::AtlasKey(FontBytes()), **other);
    TestRuntime next({.dataDir = dataDir.path()});
    const Font* font = FontLibrary::Of(next.runtime()).Get("");
    ASSERT_TRUE(font);
    ExpectSameFont(*font, **other);
}

TEST(FontAtlasCache, DamagedCacheIsBakedAgainAndWrittenWhole) {
    const auto baked = Font::Bake(FontBytes(), "fonts/DejaVuSans.ttf");
    ASSERT_TRUE(baked) << baked.error();
    // The expected content of a repaired cache, compared byte for byte below; this relies on the
    // same font giving the same packed bytes each time.
    const std::string good = (*baked)->Pack(Font::AtlasKey(FontBytes()));
    const auto write = [](const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        bool rewritten;  // false: the cache cannot be kept there, and says so
    } cases[] = {
        {"truncated", [&](const auto& f) { write(f, good.substr(0, good.size() / 3)); }, true},
        {"zeroed", [&](const auto& f) { write(f, std::string(good.size(), '\0')); }, true},
        {"corrupt header", [&](const auto& f) { write(f, "XXXX" + good.substr(4)); }, true},
        {"corrupt middle",
         [&](const auto& f) {
             // Flips one bit and leaves the length and the beginning intact, so neither a size
             // check nor a look at the first bytes would notice it.
             std::string b = good;
             b[b.size() / 2] ^= 1;
             write(f, b);
         },
         true},
        {"empty", [&](const auto& f) { write(f, ""); }, true},
        {"directory", [](const auto& f) { std::filesystem::create_directories(f / "inside"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dataDir;
        // The damage is in place before the runtime starts, and the log capture opens before it
        // too, so warnings from reading the cache are caught.
        c.damage(CacheFile(dataDir.path()));
        ScopedLogCapture log;
        {
            TestRuntime rt({.dataDir = dataDir.path()});
            const Font* font = FontLibrary::Of(rt.runtime()).Get("");
            ASSERT_TRUE(font);
            // Comparing also asks for the texture, which is the step that makes the pixels and
            // stores the atlas; without it the file would not be rewritten.
            ExpectSameFont(*font, **baked);
        }
        EXPECT_TRUE(log.Contains(CacheFile(dataDir.path()).string(), LogLevel::Warning));
        const auto cached = ReadFile(CacheFile(dataDir.path()));
        // Where a directory occupies the path there are no bytes to compare, so the result is
        // tested before it is dereferenced.
        EXPECT_EQ(cached && *cached == good, c.rewritten);
        EXPECT_EQ(log.Contains("not kept", LogLevel::Warning), !c.rewritten);
    }
}

}  // namespace
}  // namespace engine::testing
