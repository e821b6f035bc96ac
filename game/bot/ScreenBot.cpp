/*
 * Drives the game's screens with single clicks and passes the match on to an inner Bot. Poll first
 * finishes a press left from the previous call, then looks at the topmost window: the game window
 * gets the match bot's events, and other windows get a click on whatever NextControl picks. A
 * pending release is held in _release, and _readyFrame spaces the clicks out.
 */
#include "game/bot/ScreenBot.h"

#include "base_module/windows/WindowsManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/game/GameController.h"
#include "game/windows/GameWindow.h"
#include "game/windows/LicenseAgreementWindow.h"
#include "game/windows/LobbyWindow.h"
#include "game/windows/ResultWindow.h"

namespace game {

namespace {

// A rectangle at (100, 200) sized 80 by 40 gives (140, 220).
glm::vec2 Centre(const engine::SceneObject& object) {
    const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    const engine::Rect r = rect ? rect->WorldRect() : engine::Rect{};
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Null for an unset reference or a control hidden anywhere up its hierarchy, so the bot does not
// click what a player could not see.
template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& ref) {
    T* component = ref.Get();
    return component && component->sceneObject().activeInHierarchy() ? &component->sceneObject() : nullptr;
}

}  // namespace

void ScreenBot::Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) {
    // Comes before the window lookup, so a press is released even if the screen has changed since.
    // A press at frame 50 is released at 51, and the next click waits until 61.
    if (_release) {
        out.push_back({engine::InputEventType::PointerUp, engine::kMouseId, *_release});
        _release.reset();
        _readyFrame = frame + kSettleFrames;
        return;
    }
    if (!_attached)
        if (auto* controller = engine::SceneManager::Current()->FindComponent<GameController>(true)) {
            _match.Attach(*controller);
            _attached = true;
        }
    base_module::WindowsManager* windows = base_module::WindowsManager::Current();
    base_module::Window* top = windows ? windows->OpenWindows().Peek() : nullptr;
    if (engine::ComponentCast<GameWindow>(top)) {
        if (_attached) _match.Poll(frame, out);
        return;
    }
    if (frame < _readyFrame) return;
    // With no control to press, _readyFrame stays as it is and the search repeats on the next
    // poll.
    if (engine::SceneObject* control = NextControl()) {
        const glm::vec2 p = Centre(*control);
        out.push_back({engine::InputEventType::PointerDown, engine::kMouseId, p});
        _release = p;
        ++_clicks;
    }
}

engine::SceneObject* ScreenBot::NextControl() const {
    base_module::WindowsManager* windows = base_module::WindowsManager::Current();
    base_module::Window* top = windows ? windows->OpenWindows().Peek() : nullptr;
    if (auto* license = engine::ComponentCast<LicenseAgreementWindow>(top)) {
        engine::Toggle* toggle = license->licenseToggle.Get();
        // The toggle's own state decides the step: while it is off it gets the click, and a later
        // poll finds it on and moves to the play button.
        if (toggle && !toggle->isOn()) return ObjectOf(license->licenseToggle);
        return ObjectOf(license->playButton);
    }
    if (auto* lobby = engine::ComponentCast<LobbyWindow>(top)) return ObjectOf(lobby->playButton);
    if (auto* result = engine::ComponentCast<ResultWindow>(top)) {
        engine::SceneObject* win = result->winContainer.Get();
        // The win container's active flag tells a win from a loss; on a loss the first visible
        // retry button is taken.
        if (win && win->activeSelf()) return ObjectOf(result->nextButton);
        for (const engine::Ref<engine::Button>& retry : result->retryButtons)
            if (engine::SceneObject* shown = ObjectOf(retry); shown && shown->activeInHierarchy()) return shown;
        return nullptr;
    }
    return nullptr;
}

}  // namespace game
