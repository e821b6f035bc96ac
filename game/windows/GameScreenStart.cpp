#include "game/windows/GameScreenStart.h"

#include "base_module/windows/WindowsManager.h"
#include "game/game/GameController.h"
#include "game/user/UserData.h"
#include "game/windows/WindowType.h"

namespace game {

void GameScreenStart::StoreLevel(std::int32_t level) { UserData::Instance().SetCurrentLevel(level); }

void GameScreenStart::Open(GameController& controller) {
    base_module::WindowsManager* windows = base_module::WindowsManager::Instance();
    if (!windows) {
        controller.StartGame();
        return;
    }
    for (int id : {WindowType::License, WindowType::Lobby})
        if (windows->GetOpennedWindow(id)) windows->CloseWindow(id);
    windows->OpenWindow(WindowType::Game);
}

}  // namespace game
