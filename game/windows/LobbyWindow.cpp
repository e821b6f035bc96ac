#include "game/windows/LobbyWindow.h"

#include "base_module/windows/WindowsManager.h"
#include "game/windows/WindowType.h"

namespace game {

void LobbyWindow::OnCreate() {
    Window::OnCreate();
    if (engine::Button* play = playButton.Get())
        play->onClick.Subscribe([this] { windowsManager->OpenWindow(WindowType::Game); });
    if (engine::Button* rules = howToPlayButton.Get())
        rules->onClick.Subscribe([this] { windowsManager->OpenWindow(WindowType::HowToPlay); });
}

}  // namespace game
