// Authored click listeners: a click on the element calls the operation the file names
// on the object it names; a listener that cannot be bound fails the load, naming the
// file and the field.
#include "base_module/RegisterBaseModuleTypes.h"
#include "base_module/localization/LocalizedImage.h"
#include "base_module/localization/SystemLanguage.h"
#include "base_module/tools/ui/UIClickHandler.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace base_module;
using namespace engine;
using namespace engine::testing;

namespace {

// A flag that shows its language's sprite when clicked; `listener` is its one listener.
std::shared_ptr<Template> Flag(const std::string& listener) {
    // `listener` is pasted into the JSON as it stands, so a case can pass a bare string where an
    // object belongs, but it must be valid JSON or the parse throws. The click handler is the
    // fourth component, which is why the expected errors say /components/3; moving it would change
    // those paths.
    auto t = std::make_shared<Template>();
    t->path = "templates/Flag";
    t->root = nlohmann::json::parse(R"({"name": "Flag", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]},
        {"type": "Image", "sprite": "white", "raycastTarget": true},
        {"type": "LocalizedImage", "images": [{"locale": "English", "sprite": "star"}, {"locale": "Russian", "sprite": "heart"}]},
        {"type": "UIClickHandler", "listeners": [)" +
                                    listener + R"(]}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform"}]}]})");
    return t;
}

// A runtime with an empty canvas and scripted input. Each case makes its own, so no language, flag
// or click carries over to the next.
struct Fixture {
    TestRuntime rt;
    ScriptedInput input;
    SceneObject* canvas = nullptr;

    // Registration comes first because templates name their component types as text. The input
    // system is given the address of `input`, so the fixture has to stay where it was built.
    Fixture() {
        RegisterBaseModuleTypes();
        InputSystem::Of(rt.runtime()).SetSource(&input);
        canvas = &rt.scene().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
    // returns a string. If the build succeeds, the failure is recorded here and the caller still
    // compares the text.
    std::string BuildError(const std::string& listener) {
        const auto built = AssetDatabase::Of(rt.runtime()).Build(*Flag(listener));
        EXPECT_FALSE(built);
        return engine::testing::FailureText(built);
    }
    // Press and release fall in separate frames, so the element sees a full click by the end of
    // the second.
    void Click(glm::vec2 at) {
        input.PointerDown(Time::FrameCount(), at);
        rt.Frames(1);
        input.PointerUp(Time::FrameCount(), at);
        rt.Frames(1);
    }
};

// The path starts with the root's own name, so "Flag" is the object that carries the handler, and
// its child would be "Flag/Label".
constexpr const char* kSetOwnSprite = R"({"object": "Flag", "operation": "LocalizedImage.SetSprite"})";

}  // namespace

TEST(UIClickHandler, AClickOnALocalizedImageCallsSetSprite) {
    for (auto [language, sprite] :
         {std::pair{SystemLanguage::English, "star"}, std::pair{SystemLanguage::Russian, "heart"}}) {
        SCOPED_TRACE(sprite);
        Fixture f;
        // Set before the flag is built, so the language is in place from the flag's first frame.
        DeviceLanguage::Of(f.rt.runtime()).Set(language);
        SceneObject* flag = Instantiate(*Flag(kSetOwnSprite), *f.canvas);
        ASSERT_NE(flag, nullptr);
        int heard = 0;
        // Subscribed next to the authored listener, to show that neither replaces the other.
        flag->GetComponent<UIClickHandler>()->onClick.Subscribe([&] { ++heard; });
        f.rt.Frames(1);
        const Image* image = flag->GetComponent<Image>();
        // Still null after a frame with the language set: the localized sprite comes from the
        // click, not from starting up.
        EXPECT_EQ(image->overrideSprite(), nullptr);

        // The flag is anchored at the canvas's centre and is 200 x 100, so the middle of the
        // screen hits it at whatever size the screen has.
        f.Click(InputSystem::Of(f.rt.runtime()).state().screenSize * 0.5f);
        ASSERT_NE(image->overrideSprite(), nullptr);
        EXPECT_EQ(image->overrideSprite()->name, sprite);
        EXPECT_EQ(heard, 1) << "code listeners hear the click too";
    }
}

TEST(UIClickHandler, AListenerThatCannotBeBoundFailsTheLoad) {
    // Each pair is a listener and a piece of the expected error. They cover an unknown operation,
    // an operation without its component name, a missing object, an object without the component,
    // a missing field, an extra field and a value of the wrong kind.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"object": "Flag", "operation": "LocalizedImage.Nope"})",
         "templates/Flag: /components/3/listeners/0/operation: no click operation 'LocalizedImage.Nope'"},
        {R"({"object": "Flag", "operation": "SetSprite"})", "/components/3/listeners/0/operation: no click operation"},
        {R"({"object": "Flag/Nowhere", "operation": "LocalizedImage.SetSprite"})",
         "templates/Flag: /components/3/listeners/0: no object 'Flag/Nowhere'"},
        {R"({"object": "Flag/Label", "operation": "LocalizedImage.SetSprite"})",
         "/components/3/listeners/0: object 'Flag/Label' has no LocalizedImage"},
        {R"({"operation": "LocalizedImage.SetSprite"})", "/components/3/listeners/0/object: missing"},
        {R"({"object": "Flag", "operation": "LocalizedImage.SetSprite", "argument": 1})",
         "/components/3/listeners/0/argument: unknown field"},
        {R"("LocalizedImage.SetSprite")", "/components/3/listeners/0: expected {"},
    };
    for (const auto& [listener, message] : cases) {
        SCOPED_TRACE(listener);
        Fixture f;
        const std::string error = f.BuildError(listener);
        // Looks for a part of the text, so a case may leave out the file name and the message may
        // say more than the case lists.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}
