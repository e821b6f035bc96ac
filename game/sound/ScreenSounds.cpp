/*
 * Keeps audio in step with the screens and the stored sound setting. OnCreate applies the setting,
 * listens for its changes and for windows opening and closing, and catches up with windows already
 * open. Opening a window attaches click sounds to its controls; opening or closing one chooses the
 * music again.
 */
#include "game/sound/ScreenSounds.h"

#include "base_module/storage/Storage.h"
#include "base_module/windows/Window.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/windows/WindowType.h"

namespace game {

void ScreenSounds::OnCreate() {
    _audio = engine::Audio::Current();
    // The subscription below reports only later changes, so the stored value has to be applied
    // here first.
    _audio->SetEnabled(base_module::Storage::SoundsEnabled());
    engine::Audio* audio = _audio;  // a service: it outlives every scene
    // A lambda cannot be named again when unsubscribing, so the token is kept for OnDestroy.
    _switchToken = base_module::Storage::OnSoundEnableChanged().Subscribe([audio](bool on) { audio->SetEnabled(on); });
    if (base_module::WindowsManager* manager = windowsManager.Get()) {
        manager->onWindowOpened.Subscribe(this, &ScreenSounds::WindowOnOpened);
        manager->onWindowClosed.Subscribe(this, &ScreenSounds::WindowOnClosed);
        // Windows opened before the subscription will not be announced, so their controls are
        // connected here.
        const auto& open = manager->OpenWindows();
        for (int i = 0; i < open.Count(); ++i)
            if (base_module::Window* window = open.Get(i)) HearClicks(*window);
    }
    ChooseMusic();
}

void ScreenSounds::OnDestroy() {
    base_module::Storage::OnSoundEnableChanged().Unsubscribe(_switchToken);
    if (base_module::WindowsManager* manager = windowsManager.Get()) {
        manager->onWindowOpened.Unsubscribe(this, &ScreenSounds::WindowOnOpened);
        manager->onWindowClosed.Unsubscribe(this, &ScreenSounds::WindowOnClosed);
    }
}

// Suspends without touching the enabled switch, so losing focus does not alter the player's sound
// setting.
void ScreenSounds::OnFocusChanged(bool focused) { _audio->SetSuspended(!focused); }

void ScreenSounds::WindowOnOpened(base_module::Window& window) {
    HearClicks(window);
    ChooseMusic();
}

void ScreenSounds::WindowOnClosed(int) { ChooseMusic(); }

void ScreenSounds::ChooseMusic() {
    const base_module::WindowsManager* manager = windowsManager.Get();
    if (!manager) return;
    // The match track holds for as long as the Game window is open, even with other windows over
    // it; otherwise the lobby track plays. Without a manager, the music is left as it was.
    _audio->PlayMusic(manager->GetOpennedWindow(WindowType::Game) ? "music_match" : "music_lobby");
}

void ScreenSounds::HearClicks(base_module::Window& window) {
    engine::Audio* audio = _audio;  // a service: it outlives the buttons that call it
    // Captures the audio pointer and not this component, so the handlers left on the controls stay
    // valid after this component is destroyed.
    auto click = [audio] { audio->PlayEffect("click", engine::AudioGroup::Interface); };
    std::vector<engine::Button*> buttons;
    window.sceneObject().GetComponentsInChildren<engine::Button>(buttons, true);
    for (engine::Button* button : buttons) button->onClick.Subscribe(click);
    std::vector<engine::Toggle*> toggles;
    window.sceneObject().GetComponentsInChildren<engine::Toggle>(toggles, true);
    // A toggle the player cannot press (a result star) is shown, not clicked.
    for (engine::Toggle* toggle : toggles)
        if (toggle->interactable()) toggle->onValueChanged.Subscribe([click](bool) { click(); });
}

}  // namespace game
