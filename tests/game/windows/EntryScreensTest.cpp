/*
 * Takes the licence, terms and lobby screens through simulated taps and the back key, and checks
 * the window stack, the labels and the stored acceptance. A test first builds a ScreenFixture,
 * then prepares storage or the config file, and only then calls Start(), because the first screen
 * and its contents depend on what is stored by that time. Stack() gives the window ids bottom
 * first, so the last id is the window the player sees on top.
 */
#include "base_module/localization/LocalizationManager.h"
#include "base_module/storage/Storage.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/InstallationConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/core/Application.h"
#include "game/ApplicationController.h"
#include "game/user/UserData.h"
#include "game/windows/LicenseAgreementWindow.h"
#include "game/windows/WindowType.h"
#include "tests/game/windows/ScreenFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using namespace game;
using namespace game::testing;
using base_module::Storage;
using base_module::SystemLanguage;

namespace {

std::string LabelOf(const SceneObject* object) {
    const Text* text = object ? object->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->text() : "<none>";
}

}  // namespace

TEST(ApplicationController, SetsPacingAndSeedAndOpensTheLicenceFirst) {
    ScreenFixture s;
    // Set to 1 beforehand, so that the 0 below can only come from the start.
    Application::SetVSyncCount(1);
    s.Start();
    EXPECT_EQ(Application::VSyncCount(), 0);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::License});

    // The run's random stream is the one of the fixed seed.
    const float drawn = Random::Value();
    // Seeding again and drawing once must repeat the number drawn above. This holds only while
    // nothing else draws between the seeding at the start and that first draw.
    Random::InitState(ApplicationController::kRandomSeed);
    EXPECT_EQ(Random::Value(), drawn);
}

TEST(ApplicationController, OpensTheLobbyOnceTheAgreementWasAccepted) {
    ScreenFixture s;
    // Has to be stored before Start(), which picks the first screen by it.
    Storage::SetLicenseAgreementWasShown(true);
    s.Start();
    EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::Lobby});
    s.ClickAt(s.Find("Lobby/PlayButton"));
    // Play lays the game over the lobby rather than replacing it, which is why the back key can
    // uncover the lobby later.
    EXPECT_EQ(s.Stack(), (std::vector<int>{WindowType::Lobby, WindowType::Game}));
}

TEST(LobbyWindow, ShowsTheStoredLevelWithItsBestStarsEachTimeItComesUp) {
    ScreenFixture s;
    Storage::SetLicenseAgreementWasShown(true);
    UserData::Current()->SetCurrentLevel(3);
    UserData::Current()->RecordStars(3, 2);
    s.Start();
    // One character for each star from index 0 to 2, so a record of two stars reads "**.".
    const auto starsOn = [&] {
        std::string on;
        for (int i = 0; i < 3; ++i)
            on += s.Find("Lobby/Progress/Stars/Star" + std::to_string(i))->GetComponent<Toggle>()->isOn() ? '*' : '.';
        return on;
    };
    EXPECT_EQ(LabelOf(s.Find("Lobby/Progress/Level")), "Level 3");
    EXPECT_EQ(starsOn(), "**.");
    // Played on: a new level, never won, when the back key uncovers the lobby again.
    s.ClickAt(s.Find("Lobby/PlayButton"));
    // Changed while the game covers the lobby. The label and stars checked below are right only if
    // the lobby reads them again when it comes up; level 4 has no record, hence "...".
    UserData::Current()->SetCurrentLevel(4);
    s.PressBack();
    ASSERT_EQ(s.Stack(), std::vector<int>{WindowType::Lobby});
    EXPECT_EQ(LabelOf(s.Find("Lobby/Progress/Level")), "Level 4");
    EXPECT_EQ(starsOn(), "...");
}

TEST(LicenseAgreementWindow, ToggleEnablesPlayAndPlayStoresTheAcceptance) {
    ScreenFixture s;
    s.Start();
    auto* window = s.Find("License")->GetComponent<LicenseAgreementWindow>();
    Button* play = s.Find("License/PlayButton")->GetComponent<Button>();
    Toggle* toggle = s.Find("License/AcceptToggle")->GetComponent<Toggle>();
    const Text* playLabel = s.Find("License/PlayButton/Label")->GetComponent<Text>();
    ASSERT_TRUE(window && play && toggle && playLabel);
    EXPECT_FALSE(play->interactable());

    s.ClickAt(s.Find("License/PlayButton"));  // not yet accepted: nothing happens
    EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::License});

    // The label, the box and the toggle itself all take the tap. The three taps in this test turn
    // it on, off and on again, and the play button and its label colour follow each time.
    s.ClickAt(s.Find("License/AcceptToggle/Label"));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(play->interactable());
    EXPECT_EQ(playLabel->color(), window->activeColor);

    s.ClickAt(s.Find("License/AcceptToggle/Box"));
    EXPECT_FALSE(play->interactable());
    EXPECT_EQ(playLabel->color(), window->inactiveColor);

    s.ClickAt(s.Find("License/AcceptToggle"));
    // Ticking the toggle stores nothing by itself; the acceptance is written by the tap on play.
    EXPECT_FALSE(Storage::LicenseAgreementWasShown());
    s.ClickAt(s.Find("License/PlayButton"));
    EXPECT_TRUE(Storage::LicenseAgreementWasShown());
    EXPECT_EQ(s.Stack(), (std::vector<int>{WindowType::Lobby, WindowType::Game})) << "the match lies over the lobby";
    // The stack has dropped the licence at once; its object is looked for one frame later.
    s.Frames(1);
    EXPECT_EQ(s.Find("License"), nullptr);  // closed: it does not stay in the stack
}

TEST(LicenseAgreementWindow, TheLinkOpensTheConfiguredPageAndChangesNothing) {
    ScreenFixture s;
    // Written after the fixture, which provides the data directory, and before Start(). The
    // unnamed stream closes at the end of the statement, so the whole text is on disk when the
    // game reads it.
    std::ofstream(s.test().dataDir() / InstallationConfig::kFileName)
        << R"({"agreement_url": "https://example.org/terms"})";
    s.Start();
    Toggle* toggle = s.Find("License/AcceptToggle")->GetComponent<Toggle>();
    // Opened just before the tap, so the address found in the log comes from the link and not from
    // the start.
    ScopedLogCapture log;
    s.ClickAt(s.Find("License/Link"));
    EXPECT_TRUE(log.Contains("https://example.org/terms"));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(s.Find("License/PlayButton")->GetComponent<Button>()->interactable());
    EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::License});
}

TEST(LicenseAgreementWindow, WithoutAPageTheLinkOpensTheTermsInTheGame) {
    struct Case {
        SystemLanguage language;
        const char* config;  ///< config.json, or null for none
        const char* opening;
    };
    // The last row configures an address with the file scheme. It is treated like no address at
    // all: the terms open inside the game.
    const Case cases[] = {
        {SystemLanguage::English, nullptr, "1. About this agreement"},
        {SystemLanguage::Russian, nullptr, "1. Об этом соглашении"},
        {SystemLanguage::English, R"({"agreement_url": "file:///etc/passwd"})", "1. About this agreement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opening);
        ScreenFixture s({.language = c.language,
                         .windows = {"templates/windows/License", "templates/windows/Lobby", "templates/windows/Terms",
                                     kGameStandIn}});
        if (c.config) std::ofstream(s.test().dataDir() / InstallationConfig::kFileName) << c.config;
        s.Start();
        ScopedLogCapture log;
        s.ClickAt(s.Find("License/Link"));
        EXPECT_FALSE(log.Contains("open URL")) << "nothing is handed to a browser";
        EXPECT_EQ(s.Stack(), (std::vector<int>{WindowType::License, WindowType::Terms}));
        const Text* terms = s.Find("Terms/Panel/View/Content/Body")->GetComponent<Text>();
        // rfind with position 0 can match only at the very beginning, so this is a "starts with"
        // test; a failure prints the first 80 bytes.
        EXPECT_EQ(terms->text().rfind(c.opening, 0), 0u) << terms->text().substr(0, 80);
        // The whole text is in the scroll view's content, which starts at its top.
        const RectTransform* view = s.Find("Terms/Panel/View")->GetComponent<RectTransform>();
        const RectTransform* content = s.Find("Terms/Panel/View/Content")->GetComponent<RectTransform>();
        EXPECT_GT(content->rect().height, view->rect().height) << "long enough to scroll";
        // Equal counts mean that no line is cut off by the text's own box.
        EXPECT_EQ(terms->visibleLineCount(), terms->lineCount());
        // With y at the lower edge, y plus height is the top edge. Content and view must agree
        // there within one unit, or the text would open scrolled away from its beginning.
        EXPECT_NEAR(content->WorldRect().y + content->WorldRect().height,
                    view->WorldRect().y + view->WorldRect().height, 1.0f);

        // Back closes only the terms. The licence below must stay, and the same key press must not
        // also ask the game to quit.
        s.PressBack();
        EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::License});
        EXPECT_FALSE(s.runtime().quitRequested());
    }
}

TEST(Screens, TheFirstScreenSpeaksTheDeviceLanguage) {
    struct Case {
        SystemLanguage language;
        bool accepted;
        const char* path;
        const char* text;
    };
    // The accepted flag decides which screen comes first, and so which path can be found. The
    // Ukrainian row expects the Russian label, because that device language gets the Russian
    // texts.
    const Case cases[] = {
        {SystemLanguage::Russian, false, "License/Title", "Пользовательское соглашение"},
        {SystemLanguage::Russian, false, "License/PlayButton", "ИГРАТЬ"},
        {SystemLanguage::English, false, "License/Title", "User Agreement"},
        {SystemLanguage::Ukrainian, true, "Lobby/PlayButton", "ИГРАТЬ"},
        {SystemLanguage::English, true, "Lobby/Title", "Horned Sheep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScreenFixture s({.language = c.language});
        if (c.accepted) Storage::SetLicenseAgreementWasShown(true);
        s.Start();
        EXPECT_EQ(LabelOf(s.Find(c.path)), c.text);
    }
}

TEST(Screens, BrokenLocalizationFilesLeaveTheAuthoredTextsAndTheGameStarts) {
    // The first file ends in the middle of its item list and cannot be parsed. The second is valid
    // but holds only the key "play", so the title has no translation.
    const std::pair<const char*, const char*> cases[] = {
        {"broken JSON", R"({"items": [{"key": "license_title", )"},
        {"keys missing", R"({"items": [{"key": "play", "value": "Go"}]})"},
    };
    for (const auto& [name, english] : cases) {
        SCOPED_TRACE(name);
        engine::testing::TempDir root;
        // Everything the screens need is copied except Localization, so the file written below is
        // the only one in that folder.
        for (const char* folder : {"templates/windows", "templates/ui", "sprites"}) {
            std::filesystem::create_directories(root.path() / folder);
            std::filesystem::copy(engine::testing::AssetRoot() / folder, root.path() / folder,
                                  std::filesystem::copy_options::recursive);
        }
        std::filesystem::create_directories(root.path() / "Localization");
        std::ofstream(root.path() / "Localization/localizedText_en.json") << english;
        // In place before the fixture is built, so that errors logged during construction are
        // caught as well as those from Start().
        ScopedLogCapture log;
        ScreenFixture s({.assetRoot = root.path()});
        s.Start();
        EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::License});
        EXPECT_EQ(LabelOf(s.Find("License/Title")), "User Agreement");
        // In the second case "Go" appears as "GO", which proves that the file was loaded and that
        // only the missing title fell back to its authored text.
        if (std::string(name) == "broken JSON") EXPECT_TRUE(log.Contains("broken JSON", LogLevel::Error));
        else
            EXPECT_EQ(LabelOf(s.Find("License/PlayButton")), "GO");
    }
}

TEST(Screens, TheLanguageOptionOverridesTheDevice) {
    // What main does with --lang ru|en, before any runtime exists.
    for (auto [language, title] : {std::pair{SystemLanguage::Russian, "Пользовательское соглашение"},
                                   std::pair{SystemLanguage::English, "User Agreement"}}) {
        base_module::DeviceLanguage::SetProcessDefault(language);
        // No language is given to the fixture, so the process default set above is the one that
        // shows.
        ScreenFixture s({.language = std::nullopt});
        s.Start();
        EXPECT_EQ(LabelOf(s.Find("License/Title")), title);
    }
    // The default belongs to the process and would carry over into later tests. The loop uses
    // EXPECT, which does not return on failure, so this reset is still reached after a mismatch.
    base_module::DeviceLanguage::SetProcessDefault(std::nullopt);
}
