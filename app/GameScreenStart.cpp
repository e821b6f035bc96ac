/*
 * Puts a run straight into a level: one call stores the level number in the user data, the other
 * swaps the first screens for the game screen.
 */
#include "app/GameScreenStart.h"

#include "base_module/windows/WindowsManager.h"
#include "game/game/GameController.h"
#include "game/user/UserData.h"
#include "game/windows/WindowType.h"

namespace app {

void StoreLevel(std::int32_t level) { game::UserData::Instance().SetCurrentLevel(level); }

void OpenGameScreen(game::GameController& controller) {
    base_module::WindowsManager* windows = base_module::WindowsManager::Instance();
    if (!windows) {
        controller.StartGame();
        return;
    }
    // Only windows that are open get closed, so either may be missing.
    for (int id : {game::WindowType::License, game::WindowType::Lobby})
        if (windows->GetOpennedWindow(id)) windows->CloseWindow(id);
    windows->OpenWindow(game::WindowType::Game);
}

}  // namespace app
