#pragma once
// ScreenSounds: what the screens sound like. The lobby's music loop plays until a game
// screen opens, the match loop while one is open; every button and switch of an opened
// screen clicks. It follows the player's sound switch (Storage::SoundsEnabled and its
// change event) and holds all sound while the app is in the background.
//
//   {"type": "ScreenSounds", "windowsManager": "Windows"}
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Audio;
}
namespace base_module {
class Window;
class WindowsManager;
}  // namespace base_module

namespace game {

class ScreenSounds : public engine::ComponentOf<ScreenSounds> {
public:
    engine::Ref<base_module::WindowsManager> windowsManager;  ///< authored

    void OnCreate() override;
    void OnDestroy() override;
    void OnFocusChanged(bool focused) override;

private:
    void WindowOnOpened(base_module::Window& window);
    void WindowOnClosed(int id);
    /// The match loop while a game screen is open, else the lobby's.
    void ChooseMusic();
    /// Makes each button and interactable toggle of `window` click.
    void HearClicks(base_module::Window& window);

    engine::Audio* _audio = nullptr;
    engine::EventToken _switchToken = 0;
};

}  // namespace game
