/*
 * Builds the game's window screens in a test runtime and drives them a frame at a time. The
 * constructor prepares input, language and a window manager filled with templates; Start then adds
 * the entry component, and tests that open windows themselves leave it out. Taps and the back key
 * go into the scripted input under the current frame number, and a frame is run after each, so
 * their effect can be read as soon as the call returns.
 */
#include "tests/game/windows/ScreenFixture.h"

#include "base_module/localization/LocalizationManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ApplicationController.h"
#include "game/RegisterGameTypes.h"
#include "tests/support/FailureText.h"

#include <gtest/gtest.h>

namespace game::testing {

using namespace engine;

ScreenFixture::ScreenFixture(ScreenOptions options) : _rt({.assetRoot = options.assetRoot}) {
    game::RegisterGameTypes();
    engine::InputSystem::Of(runtime()).SetSource(&_input);
    engine::InputSystem::Of(runtime()).state().screenSize = options.screen;
    // Set before the localization manager is added below; without a value the runtime's language
    // is left untouched.
    if (options.language) base_module::DeviceLanguage::Of(runtime()).Set(*options.language);
    if (options.windows.empty())
        options.windows = {"templates/windows/License", "templates/windows/Lobby", kGameStandIn};

    Scene& scene = _rt.scene();
    scene.CreateObject("Localization").AddComponent<base_module::LocalizationManager>();

    SceneObject& root = scene.CreateObject("Windows");
    root.SetActive(false);  // authored fields first, then creation
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = 10;
    _windows = &root.AddComponent<base_module::WindowsManager>();
    auto& assets = AssetDatabase::Of(runtime());
    for (const auto& path : options.windows) {
        if (path == kGameStandIn) {
            // A plain window with the game screen's id, for tests without a match.
            auto standIn = std::make_shared<Template>();
            standIn->path = path;
            // Anchors from 0 to 1 with no extra size make it fill its parent.
            standIn->root = nlohmann::json::parse(
                R"({"name": "Game", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "sizeDelta": [0, 0]}, {"type": "Window", "id": 2, "stayInStack": false}]})");
            _windows->windows.push_back(standIn);
            continue;
        }
        auto t = assets.LoadTemplate(path);
        EXPECT_TRUE(t) << engine::testing::FailureText(t);
        // A template that fails to load is reported and leaves a null entry; the constructor
        // carries on.
        _windows->windows.push_back(t ? *t : nullptr);
    }
    _windows->canExit = true;
    root.SetActive(true);
    Frames(1);  // the canvas takes the screen size
}

void ScreenFixture::Start() {
    SceneObject& entry = _rt.scene().CreateObject("Application");
    // Inactive until windowsManager is assigned, so the controller doesn't start without it.
    entry.SetActive(false);
    entry.AddComponent<ApplicationController>().windowsManager = _windows;
    entry.SetActive(true);
    Frames(1);
}

std::vector<int> ScreenFixture::Stack() const {
    std::vector<int> ids;
    for (const base_module::Window* w : _windows->OpenWindows().Items()) ids.push_back(w->id);
    return ids;
}

SceneObject* ScreenFixture::Find(const std::string& path) const { return _windows->sceneObject().Find(path); }

glm::vec2 ScreenFixture::ScreenCentre(const SceneObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // A point outside the screen, for objects that have no rectangle.
    if (!rect) return {-1, -1};
    const Rect r = rect->WorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void ScreenFixture::ClickAt(const SceneObject* object) {
    // A failed ASSERT leaves only this method; the calling test goes on.
    ASSERT_NE(object, nullptr);
    const glm::vec2 p = ScreenCentre(*object);
    _input.PointerDown(Time::FrameCount(), p);
    Frames(1);
    // The frame count is read again after the step, so the release is stamped later than the
    // press.
    _input.PointerUp(Time::FrameCount(), p);
    Frames(1);
}

void ScreenFixture::PressBack() {
    _input.BackKey(Time::FrameCount());
    Frames(1);
}

}  // namespace game::testing
