/*
 * Connects the lobby's widgets to window changes and redraws its progress display. OnCreate
 * subscribes the handlers; a level picked in the level select goes through Play, which stores it
 * before the game window opens. OnEnable redraws from UserData, the state this screen shares with
 * the result screen.
 */
#include "game/windows/LobbyWindow.h"

#include "base_module/localization/LocalizationManager.h"
#include "base_module/windows/WindowsManager.h"
#include "game/user/UserData.h"
#include "game/windows/WindowType.h"

#include <string>

namespace game {

void LobbyWindow::OnCreate() {
    Window::OnCreate();
    if (engine::Button* play = playButton.Get())
        play->onClick.Subscribe([this] { windowsManager->OpenWindow(WindowType::Game); });
    if (engine::Button* rules = howToPlayButton.Get())
        rules->onClick.Subscribe([this] { windowsManager->OpenWindow(WindowType::HowToPlay); });
    if (LevelSelect* select = levelSelect.Get()) select->onLevelChosen.Subscribe(this, &LobbyWindow::Play);
}

// Takes back the subscription made in OnCreate, with the same object and method, so the select
// keeps no handler into a destroyed window.
void LobbyWindow::OnDestroy() {
    Window::OnDestroy();
    if (LevelSelect* select = levelSelect.Get()) select->onLevelChosen.Unsubscribe(this, &LobbyWindow::Play);
}

void LobbyWindow::Play(std::int32_t level) {
    UserData::Current()->SetCurrentLevel(level);
    windowsManager->OpenWindow(WindowType::Game);
}

void LobbyWindow::OnEnable() { ShowProgress(); }

void LobbyWindow::ShowProgress() {
    const UserData& user = *UserData::Current();
    const std::int32_t level = user.CurrentLevel();
    if (engine::Text* label = levelLabel.Get())
        label->SetText(base_module::LocalizationManager::GetLocalizedValue("level") + " " + std::to_string(level));
    const std::int32_t best = user.BestStars(level);
    // Sets each toggle on or off: a best of 2 lights toggles 0 and 1 and clears the third.
    for (std::size_t i = 0; i < bestStars.size(); ++i)
        if (engine::Toggle* star = bestStars[i].Get()) star->SetIsOn(static_cast<std::int32_t>(i) < best);
}

}  // namespace game
