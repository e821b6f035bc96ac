/*
 * Checks loading of the sprite atlas: lookups in the shipped one, and what is left and logged when
 * an atlas is damaged. Tests either take a runtime's own atlas or write a small JSON file into a
 * temporary folder and load that. A log capture is set up ahead of the step whose messages are
 * checked, because it has to exist when they are written. Failed lookups still have to leave an
 * interface that lays out and runs.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using namespace engine::testing;

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller loads it. Binary mode keeps the bytes as given on each platform.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(SpriteAtlas, TheGameAtlasLoadsEverySprite) {
    TestRuntime rt;
    ScopedLogCapture log;
    auto& atlas = SpriteAtlas::Of(rt.runtime());
    EXPECT_FALSE(log.Contains("", LogLevel::Warning)) << "the shipped atlas reports problems";
    for (const char* name : {"white", "circle", "ring", "button", "heart", "heart_half", "star"})
        EXPECT_NE(atlas.Find(name), nullptr) << name;
    auto star = atlas.Find("star");
    ASSERT_TRUE(star && star->texture);
    EXPECT_EQ(star->size(), glm::vec2(32, 32));
    // The icon sheet is 128 x 32 (heart, half heart, star, empty heart); the star is third.
    EXPECT_NEAR(star->uvMin.x, 64.0f / 128.0f, 1e-6);
    EXPECT_NEAR(star->uvMax.x, 96.0f / 128.0f, 1e-6);
    EXPECT_EQ(star->texture, atlas.Find("heart")->texture);  // one sheet, loaded once
}

TEST(SpriteAtlas, MissingSpritesAreReportedOnce) {
    TestRuntime rt;
    auto& atlas = SpriteAtlas::Of(rt.runtime());
    // Starts after the atlas has loaded, so the exact line count below covers the lookups alone.
    ScopedLogCapture log;
    EXPECT_EQ(atlas.Find("unicorn"), nullptr);
    EXPECT_EQ(atlas.Find("unicorn"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("'unicorn'", LogLevel::Warning));
    // Unlike Find, which gives null, this returns a usable sprite object marked as missing.
    EXPECT_TRUE(atlas.FindOrMissing("unicorn")->missing);
}

TEST(SpriteAtlas, BrokenAtlasesNameTheFileAndFieldAndTheUiStillLaysOut) {
    struct Case {
        const char* name;
        const char* json;
        const char* message;  // part of the logged error
        std::size_t sprites;  // usable sprites left
    };
    // Broken JSON loses the whole atlas, even the good entry "a", while a bad entry costs only
    // itself. That is why 1e400, too large for a double, fails as JSON, but 1e300 parses and is
    // refused later as a rect value that no float can hold. The rect and border cases both ask for
    // 6 pixels, 2 + 4 and 3 + 3, which white.png is too small for.
    const Case cases[] = {
        {"not json", "{ \"sprites\": ", "/sprites: broken JSON at byte", 0},
        {"number overflow",
         R"({"sprites": {"a": {"file": "white.png"}, "b": {"file": "white.png", "rect": [0, 0, 1e400, 1]}}})",
         "/sprites/b/rect/2: broken JSON at byte", 0},
        {"number beyond a float", R"({"sprites": {"a": {"file": "white.png", "rect": [0, 0, 1e300, 1]}}})",
         "/sprites/a/rect: expected [4 numbers]", 0},
        {"wrong shape", "[1, 2]", "expected an object with a \"sprites\" object", 0},
        {"missing png", R"({"sprites": {"a": {"file": "white.png"}, "b": {"file": "nope.png"}}})", "nope.png", 1},
        {"rect outside", R"({"sprites": {"a": {"file": "white.png", "rect": [2, 2, 4, 4]}}})", "/sprites/a/rect", 0},
        {"border too wide", R"({"sprites": {"a": {"file": "white.png", "border": [3, 0, 3, 0]}}})", "/sprites/a/border",
         0},
        {"escaping path", R"({"sprites": {"a": {"file": "../white.png"}}})", "/sprites/a/file", 0},
        {"folder for a file", R"({"sprites": {"a": {"file": "white.png"}, "b": {"file": ""}}})", "is a folder", 1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto atlasFile = dir.path() / "sprites" / "atlas.json";
        WriteFile(atlasFile, c.json);
        // Relies on WriteFile having just created the sprites folder, as copy_file does not create
        // folders.
        std::filesystem::copy_file(AssetRoot() / "sprites" / "white.png", dir.path() / "sprites" / "white.png");

        ScopedLogCapture log;
        UiFixture ui;
        // A separate atlas, so the count covers the case's file and not the sprites of the
        // fixture's runtime.
        SpriteAtlas atlas;
        atlas.Load(atlasFile);
        EXPECT_EQ(atlas.Count(), c.sprites) << c.name;
        EXPECT_TRUE(log.Contains(atlasFile.string(), LogLevel::Error)) << c.name << ": the file is not named";
        EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.name;

        Image& image = ui.AddImage(ui.root(), "Icon", {100, 100}, {64, 64});
        // No case leaves a usable "b", so the image always gets the placeholder here.
        image.SetSprite(atlas.FindOrMissing("b"));
        EXPECT_TRUE(image.Vertices().empty());
        // The layout does not depend on the sprite: a 64-wide image centred at 100 starts at 100 -
        // 32 = 68.
        EXPECT_NEAR(image.rectTransform()->WorldRect().x, 68.0f, 1e-4) << c.name;
    }
}

TEST(SpriteAtlas, ARuntimeWithAnUnreadableAtlasStillRuns) {
    TempDir dir;
    WriteFile(dir.path() / "sprites" / "atlas.json", "not json at all");
    ScopedLogCapture log;
    // The runtime takes the temporary folder as its asset root, so the broken file is the atlas it
    // finds.
    TestRuntime rt({.assetRoot = dir.path()});
    EXPECT_EQ(SpriteAtlas::Of(rt.runtime()).Count(), 0u);
    EXPECT_TRUE(log.Contains((dir.path() / "sprites" / "atlas.json").string(), LogLevel::Error));
    rt.Frames(2);
}
