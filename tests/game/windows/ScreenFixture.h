#pragma once
// ScreenFixture: a runtime with the game's localization manager, a window manager over
// the real window templates (assets/templates/windows) on a screen-overlay canvas, and
// the entry component, built in the order "GameScene" uses. Clicks land at the centre
// of an object's rectangle on the screen, as a player's finger would.
//
//   ScreenFixture s({.language = SystemLanguage::Russian});
//   s.Start();                                   // the entry component opens the first screen
//   s.ClickAt(s.Find("License/AcceptToggle"));
#include "base_module/localization/SystemLanguage.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestRuntime.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

/// In ScreenOptions::windows: a plain window with the id of the game screen.
inline constexpr const char* kGameStandIn = "stand-in:Game";

struct ScreenOptions {
    /// nullopt: the process default (--lang), else the platform's.
    std::optional<base_module::SystemLanguage> language = base_module::SystemLanguage::English;
    glm::vec2 screen{720, 1280};
    std::filesystem::path assetRoot{};  ///< empty: the project's assets
    /// Window templates; empty: License, Lobby and a plain window standing in for Game.
    std::vector<std::string> windows{};
};

class ScreenFixture {
public:
    explicit ScreenFixture(ScreenOptions options = {});

    engine::Runtime& runtime() { return _rt.runtime(); }
    engine::testing::TestRuntime& test() { return _rt; }
    engine::ScriptedInput& input() { return _input; }
    base_module::WindowsManager& windows() { return *_windows; }

    /// Creates the entry component, which opens the first screen.
    void Start();
    /// Ids of the open windows, bottom first.
    std::vector<int> Stack() const;
    /// An object under the window manager by path ("License/PlayButton"), or null.
    engine::SceneObject* Find(const std::string& path) const;
    /// Centre of an object's rectangle in screen pixels.
    static glm::vec2 ScreenCentre(const engine::SceneObject& object);
    /// Presses and releases at the object's centre (two frames).
    void ClickAt(const engine::SceneObject* object);
    void PressBack();
    void Frames(int count) { _rt.Frames(count); }

private:
    engine::testing::TestRuntime _rt;
    engine::ScriptedInput _input;
    base_module::WindowsManager* _windows = nullptr;
};

}  // namespace game::testing
