/*
 * Checks the window templates as data, without playing the game. One test walks the raw JSON of
 * the listed windows, gathers their localization keys and compares them with the Russian and
 * English tables. The other instantiates the same templates at four screen sizes, lets the engine
 * lay them out and tests the resulting rectangles against the screen edges. Both take their
 * windows from one list of names.
 */
#include "base_module/localization/LocalizedData.h"
#include "base_module/tools/ui/UIClickHandler.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ReadFile.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/game/windows/ScreenFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

using namespace engine;
using namespace game::testing;
using engine::testing::AssetRoot;

namespace {

// Template file names without the extension. A window missing from this list is checked by neither
// test.
const std::vector<std::string> kWindows = {"License", "Lobby", "Game", "Result", "HowToPlay", "Terms"};

// Walks depth first and adds to the caller's set, so one set can gather several windows and a key
// used twice counts once. Absent "components" or "children" read as empty arrays, which ends the
// recursion at a leaf.
void CollectKeys(const nlohmann::json& object, std::set<std::string>& keys) {
    for (const auto& c : object.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "LocalizedText") keys.insert(c.value("key", ""));
    for (const auto& child : object.value("children", nlohmann::json::array())) CollectKeys(child, keys);
}

std::set<std::string> TableKeys(const std::string& file) {
    const auto data = base_module::LocalizedData::Parse(*engine::ReadFile(AssetRoot() / "Localization" / file));
    std::set<std::string> keys;
    EXPECT_TRUE(data) << file << ": " << data.error();
    // A table that fails to parse gives an empty set, so the caller goes on and also reports the
    // used keys as lacking.
    if (!data) return keys;
    for (const auto& item : data->items) {
        EXPECT_TRUE(keys.insert(item.key).second) << file << ": key '" << item.key << "' twice";
        EXPECT_FALSE(item.value.empty()) << file << ": key '" << item.key << "' has no text";
    }
    return keys;
}

}  // namespace

TEST(WindowTemplates, EveryKeyTheyUseIsInBothLanguages) {
    std::set<std::string> used;
    for (const auto& name : kWindows)
        CollectKeys(nlohmann::json::parse(*engine::ReadFile(AssetRoot() / "templates/windows" / (name + ".json"))),
                    used);
    // With no keys collected the loop below would pass without checking anything.
    ASSERT_FALSE(used.empty());
    const auto russian = TableKeys("localizedText_ru.json");
    const auto english = TableKeys("localizedText_en.json");
    for (const auto& key : used) {
        EXPECT_TRUE(russian.count(key)) << "localizedText_ru lacks '" << key << "'";
        EXPECT_TRUE(english.count(key)) << "localizedText_en lacks '" << key << "'";
    }
    // Also catches a key that no listed window uses but only one language has.
    EXPECT_EQ(russian, english);
}

TEST(WindowTemplates, EveryControlIsOnScreenInPortraitAndLandscape) {
    for (glm::vec2 screen :
         {glm::vec2(720, 1280), glm::vec2(1080, 2340), glm::vec2(1280, 720), glm::vec2(2340, 1080)}) {
        for (const auto& name : kWindows) {
            SCOPED_TRACE(name + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
            ScreenFixture s({.screen = screen, .windows = {"templates/windows/" + name}});
            auto t = AssetDatabase::Of(s.runtime()).LoadTemplate("templates/windows/" + name);
            ASSERT_TRUE(t) << t.error();
            SceneObject* window = Instantiate(**t, s.windows().sceneObject());
            ASSERT_NE(window, nullptr);
            // Show every hidden panel, so its controls are laid out too.
            std::vector<RectTransform*> rects;
            window->GetComponentsInChildren(rects, true);
            for (RectTransform* r : rects) r->sceneObject().SetActive(true);
            // The rectangles read below need a frame run after the panels were switched on.
            s.Frames(1);
            std::vector<Selectable*> controls;
            window->GetComponentsInChildren(controls, true);
            std::vector<base_module::UIClickHandler*> links;
            window->GetComponentsInChildren(links, true);
            std::vector<SceneObject*> objects;
            objects.reserve(controls.size() + links.size());
            for (auto* c : controls) objects.push_back(&c->sceneObject());
            for (auto* l : links) objects.push_back(&l->sceneObject());
            EXPECT_FALSE(objects.empty());
            for (SceneObject* o : objects) {
                const Rect r = o->GetComponent<RectTransform>()->WorldRect();
                EXPECT_GE(r.x, 0) << o->Path();
                EXPECT_GE(r.y, 0) << o->Path();
                // Half a pixel of slack for rounding: on a 720 wide screen a right edge at 720.5
                // passes, 720.6 fails.
                EXPECT_LE(r.x + r.width, screen.x + 0.5f) << o->Path();
                EXPECT_LE(r.y + r.height, screen.y + 0.5f) << o->Path();
            }
        }
    }
}
