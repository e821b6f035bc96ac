/*
 * Starts a match without the player's clicks, through the windows if there is a manager and
 * directly on the controller if not.
 */
#include "game/windows/GameScreenStart.h"

#include "base_module/windows/WindowsManager.h"
#include "game/game/GameController.h"
#include "game/user/UserData.h"
#include "game/windows/WindowType.h"

namespace game {

void GameScreenStart::StoreLevel(std::int32_t level) { UserData::Current()->SetCurrentLevel(level); }

void GameScreenStart::Open(GameController& controller) {
    base_module::WindowsManager* windows = base_module::WindowsManager::Current();
    if (!windows) {
        controller.StartGame();
        return;
    }
    // As a click on the licence's play: the match lies over the lobby.
    if (windows->GetOpennedWindow(WindowType::License)) windows->CloseWindow(WindowType::License);
    if (!windows->GetOpennedWindow(WindowType::Lobby)) windows->OpenWindow(WindowType::Lobby);
    // Opened last, to lie over the lobby. GameWindow::Show starts the match, so the controller is
    // not called here.
    windows->OpenWindow(WindowType::Game);
}

}  // namespace game
