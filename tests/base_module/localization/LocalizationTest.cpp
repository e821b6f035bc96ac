/*
 * Exercises text and image localization and by-name sprite lookup end to end, with real JSON files
 * in a temporary asset root. A Fixture writes the tables, sets the device language and then
 * creates a LocalizationManager, which loads its table on creation, so language and files must be
 * in place first. Lookups go through the manager's static methods, which is why the tests mostly
 * start one and then ask the class. Failures are checked through the captured log as well as
 * through the text shown, and the capture has to be open before the step that logs.
 */
#include "base_module/localization/LocalizationManager.h"
#include "base_module/localization/LocalizedImage.h"
#include "base_module/localization/LocalizedText.h"
#include "base_module/localization/ResourceManager.h"
#include "base_module/localization/SystemLanguage.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

using namespace base_module;
using namespace engine;
using namespace engine::testing;

namespace {

// The odd entries each feed one test: "title" comes twice to check which value wins, "open" lacks
// a closing brace and "close" has a stray one, so neither can be formatted. In "braces", doubled
// braces stand for literal ones around {0}, so the values a and b give "{a} and b". The extra
// "comment" field must not stop its item from loading.
constexpr const char* kEnglish = R"({"items": [
    {"key": "which", "value": "en"}, {"key": "play", "value": "play"}, {"key": "level", "value": "Level {0}"},
    {"key": "braces", "value": "{{{0}}} and {1}"}, {"key": "open", "value": "Level {0"},
    {"key": "close", "value": "Level }"}, {"key": "title", "value": "First"}, {"key": "title", "value": "Second"},
    {"key": "ru_play", "value": "играть", "comment": "ignored"}]})";
constexpr const char* kRussian = R"({"items": [{"key": "which", "value": "ru"}]})";

// A runtime over an asset root of the test's own, with both files unless told otherwise.
struct Fixture {
    // Declared before the runtime, so the directory exists when its path is passed on and is
    // removed only after the runtime is gone.
    TempDir root;
    TestRuntime rt{{.assetRoot = root.path()}};

    // A null table text leaves that file unwritten, which is how a test gets a missing file.
    explicit Fixture(SystemLanguage language = SystemLanguage::English, const char* english = kEnglish,
                     const char* russian = kRussian) {
        if (english) Write("Localization/localizedText_en.json", english);
        if (russian) Write("Localization/localizedText_ru.json", russian);
        DeviceLanguage::Of(rt.runtime()).Set(language);
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto path = root.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a manager reads it.
        std::ofstream(path) << text;
    }
    // Each call adds a new object with a new manager, so calling it twice in one test sets up two
    // rivals.
    LocalizationManager& Manager() {
        return rt.scene().CreateObject("Localization").AddComponent<LocalizationManager>();
    }
    Text& Label(const std::string& authored, const std::string& key, bool upperCase = false) {
        SceneObject& o = rt.scene().CreateObject("Label");
        o.SetActive(false);  // authored fields first, then creation
        Text& text = o.AddComponent<Text>();
        text.SetText(authored);
        auto& localized = o.AddComponent<LocalizedText>();
        localized.key = key;
        localized.upperCase = upperCase;
        // Activation triggers creation, and by now the key and the upper-case choice are set, so
        // the returned Text already shows its localized value if the key is found.
        o.SetActive(true);
        return text;
    }
};

// Each call makes a distinct sprite, so comparing pointers tells exactly which one was picked.
std::shared_ptr<const Sprite> NamedSprite(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

}  // namespace

TEST(SystemLanguage, LocaleCodesNameTheirLanguage) {
    // The codes cover both separators, an encoding suffix and upper case: "ru_RU.UTF-8" and "DE"
    // are still recognised by their language part. The "C" locale names no language.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"ru", SystemLanguage::Russian},      {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"uk-UA", SystemLanguage::Ukrainian}, {"be_BY", SystemLanguage::Belarusian},
        {"en_US", SystemLanguage::English},   {"DE", SystemLanguage::German},
        {"C", SystemLanguage::Unknown},       {"", SystemLanguage::Unknown},
    };
    for (const auto& [code, language] : cases) EXPECT_EQ(LanguageFromLocale(code), language) << code;
}

TEST(LocalizationManager, DeviceLanguageChoosesTheTable) {
    // Russian, Ukrainian and Belarusian share the Russian table, and the other languages tried
    // fall back to English. The "which" key holds a different value in each file and so reveals
    // the one loaded.
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Russian, "ru"}, {SystemLanguage::Ukrainian, "ru"}, {SystemLanguage::Belarusian, "ru"},
        {SystemLanguage::English, "en"}, {SystemLanguage::German, "en"},    {SystemLanguage::Chinese, "en"},
        {SystemLanguage::Unknown, "en"},
    };
    for (const auto& [language, table] : cases) {
        SCOPED_TRACE(static_cast<int>(language));
        Fixture f(language);
        f.Manager();
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("which"), table);
    }
}

TEST(LocalizationManager, FirstValueOfARepeatedKeyWinsWithOneWarning) {
    Fixture f;
    // Opened before the manager is created, because the repeated key is reported while the table
    // loads.
    ScopedLogCapture log;
    f.Manager();
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("title"), "First");
    int warnings = 0;
    // The comparison adds 1 for each warning of whatever text, so an unrelated warning during
    // loading would fail the test too.
    for (const auto& line : log.Lines()) warnings += line.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains("Key title is already exist", LogLevel::Warning));
}

TEST(LocalizationManager, FormatsPlaceholdersAndReportsWhatCannotBeFormatted) {
    Fixture f;
    f.Manager();
    struct Case {
        const char* key;
        std::vector<std::string> values;
        std::string expected;
        bool logsError;
    };
    // A value that cannot be formatted gives the same "not found" text as an absent key, with the
    // arguments joined by commas. Only the formatting failures log an error: "level" without
    // values does, since {0} has nothing to take, while "absent" does not.
    const Case cases[] = {
        {"level", {"7"}, "Level 7", false},
        {"braces", {"a", "b"}, "{a} and b", false},
        {"level", {}, "Text with key level not found, args=", true},
        {"open", {"1"}, "Text with key open not found, args=1", true},
        {"close", {}, "Text with key close not found, args=", true},
        {"absent", {"1", "2"}, "Text with key absent not found, args=1,2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ScopedLogCapture log;
        EXPECT_EQ(LocalizationManager::GetLocalizedValue(c.key, c.values), c.expected);
        // Comparing with the flag checks both directions, so an error logged for a good case fails
        // as well.
        EXPECT_EQ(log.Contains(std::string("Localization exception ") + c.key, LogLevel::Error), c.logsError);
    }
}

TEST(LocalizationManager, BrokenOrMissingFilesLeaveAnEmptyTableAndAuthoredTexts) {
    struct Case {
        const char* name;
        const char* english;
        const char* logged;
    };
    // Each case breaks loading at a different stage, from the file itself to the type of one
    // value. The expected messages carry the position inside the JSON, such as /items/0/value for
    // 1e400, which is too large for a double.
    const Case cases[] = {
        {"missing", nullptr, "Cannot find localize file! localizedText_en"},
        {"malformed", R"({"items": [ {"key": "play", )",
         "Localization/localizedText_en.json: /items/0/key: broken JSON"},
        {"number overflow", R"({"items": [{"key": "play", "value": 1e400}]})",
         "Localization/localizedText_en.json: /items/0/value: broken JSON at byte"},
        {"no items", R"({"texts": []})", "no \"items\" array"},
        {"not a string", R"({"items": [{"key": "play", "value": 3}]})", "/items/0/value: expected string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(SystemLanguage::English, c.english);
        ScopedLogCapture log;
        LocalizationManager& manager = f.Manager();
        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
        EXPECT_EQ(manager.Count(), 0u);
        EXPECT_FALSE(LocalizationManager::HasLocalizedValue("play"));
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Text with key play not found, args=");
        // With the table empty the key is unknown, so the label keeps its authored "Play" instead
        // of showing the "not found" text.
        EXPECT_EQ(f.Label("Play", "play").text(), "Play");
    }
}

TEST(LocalizationManager, ASecondManagerLeavesTheFirstInCharge) {
    Fixture f;
    LocalizationManager& first = f.Manager();
    f.Manager();
    // Lets a frame pass, so that the first manager is shown to be current after the second has had
    // time to act.
    f.rt.Frames(1);
    EXPECT_EQ(LocalizationManager::Current(), &first);
}

TEST(LocalizedText, ShowsItsKeyOnCreationAndAppendsValues) {
    Fixture f;
    f.Manager();
    Text& upper = f.Label("authored", "play", true);
    EXPECT_EQ(upper.text(), "PLAY");
    // The result is the localized value, then the separator, then the addition: "PLAY" + ": " +
    // "5".
    upper.sceneObject().GetComponent<LocalizedText>()->Append("5", ": ");
    EXPECT_EQ(upper.text(), "PLAY: 5");

    // Upper-casing has to work on Cyrillic letters as well, not just on ASCII.
    EXPECT_EQ(f.Label("authored", "ru_play", true).text(), "ИГРАТЬ");

    ScopedLogCapture log;
    Text& absent = f.Label("authored", "absent");
    EXPECT_EQ(absent.text(), "authored");
    EXPECT_TRUE(log.Lines().empty());
    // Creation leaves the authored text alone when the key is absent, but Append builds on the
    // lookup result and so replaces it with the "not found" text.
    absent.sceneObject().GetComponent<LocalizedText>()->Append("5", ": ");
    EXPECT_EQ(absent.text(), "Text with key absent not found, args=: 5");

    auto& localized = *upper.sceneObject().GetComponent<LocalizedText>();
    localized.SetText("level-less");  // absent: nothing changes
    EXPECT_EQ(upper.text(), "PLAY: 5");
    localized.SetText("which");
    // The upper-case choice still applies to a key given later, turning "en" into "EN". SetText
    // shows another key's value without changing the stored key.
    EXPECT_EQ(upper.text(), "EN");
    EXPECT_EQ(localized.key, "play");
}

TEST(LocalizedImage, ShowsTheDeviceLanguageElseRussian) {
    auto english = NamedSprite("title_en");
    auto russian = NamedSprite("title_ru");
    auto own = NamedSprite("own");
    // French has no image of its own in the list below, so it stands for the fallback to Russian.
    const std::pair<SystemLanguage, std::shared_ptr<const Sprite>> cases[] = {{SystemLanguage::English, english},
                                                                              {SystemLanguage::Russian, russian},
                                                                              {SystemLanguage::French, russian}};
    for (const auto& [language, expected] : cases) {
        Fixture f(language);
        SceneObject& o = f.rt.scene().CreateObject("Title");
        Image& image = o.AddComponent<Image>();
        image.SetSprite(own);
        auto& localized = o.AddComponent<LocalizedImage>();
        localized.images = {{SystemLanguage::English, english}, {SystemLanguage::Russian, russian}};
        f.rt.Frames(1);
        EXPECT_EQ(image.overrideSprite(), nullptr);  // nothing shown before SetSprite
        localized.SetSprite();
        EXPECT_EQ(image.overrideSprite(), expected);
        // The localized sprite goes into the override, and the image's own sprite is left as it
        // was.
        EXPECT_EQ(image.sprite(), own);
    }
}

TEST(LocalizedImage, RepeatedOrMissingLanguagesFail) {
    Fixture f(SystemLanguage::French);
    SceneObject& o = f.rt.scene().CreateObject("Title");
    o.AddComponent<Image>();
    auto& twice = o.AddComponent<LocalizedImage>();
    twice.images = {{SystemLanguage::English, NamedSprite("a")}, {SystemLanguage::English, NamedSprite("b")}};
    ScopedLogCapture log;
    // The images were filled in after AddComponent, and the duplicate is reported during this
    // frame, when the list is first read.
    f.rt.Frames(1);
    EXPECT_TRUE(log.Contains("same key", LogLevel::Error));

    SceneObject& other = f.rt.scene().CreateObject("Other");
    other.AddComponent<Image>();
    auto& englishOnly = other.AddComponent<LocalizedImage>();
    englishOnly.images = {{SystemLanguage::English, NamedSprite("a")}};
    f.rt.Frames(1);
    // Neither French nor the Russian fallback is in the list, so the lookup throws instead of
    // leaving the image unchanged.
    EXPECT_THROW(englishOnly.SetSprite(), std::out_of_range);
}

// Authored sprites are set before creation, as a scene file would.
ResourceManager& AddResourceManager(Scene& scene, std::vector<std::shared_ptr<const Sprite>> sprites) {
    SceneObject& o = scene.CreateObject("Resources");
    o.SetActive(false);
    auto& manager = o.AddComponent<ResourceManager>();
    manager.spites = std::move(sprites);
    o.SetActive(true);
    return manager;
}

TEST(ResourceManager, FindsSpritesByNameWhateverTheCase) {
    TestRuntime rt;
    auto coin = NamedSprite("coin");
    ResourceManager& manager = AddResourceManager(rt.scene(), {coin, NamedSprite("Star_On")});
    EXPECT_EQ(ResourceManager::Current(), &manager);
    // Names are matched without regard to case, so "STAR_on" finds "Star_On". The warning for a
    // miss prints the key in lower case, "gem" for "Gem".
    EXPECT_EQ(manager.GetSprite("Coin"), coin);
    EXPECT_NE(manager.GetSprite("STAR_on"), nullptr);
    ScopedLogCapture log;
    EXPECT_EQ(manager.GetSprite("Gem"), nullptr);
    EXPECT_TRUE(log.Contains("Can`t find sprite with key: gem", LogLevel::Warning));

    // Here the newest manager takes over, unlike LocalizationManager, where the first one stays
    // current.
    ResourceManager& later = AddResourceManager(rt.scene(), {coin});
    EXPECT_EQ(ResourceManager::Current(), &later);
}

TEST(ResourceManager, NamesDifferingOnlyInCaseFailCreation) {
    TestRuntime rt;
    ScopedLogCapture log;
    // Both names fold to "coin", which makes them the same key. Creation then fails as a whole:
    // the manager does not become current and finds neither sprite.
    ResourceManager& manager = AddResourceManager(rt.scene(), {NamedSprite("coin"), NamedSprite("Coin")});
    EXPECT_TRUE(log.Contains("same key", LogLevel::Error));
    EXPECT_EQ(ResourceManager::Current(), nullptr);
    EXPECT_EQ(manager.GetSprite("coin"), nullptr);
}
