#pragma once
// LobbyWindow: the screen of later runs (window id WindowType::Lobby); its play button
// opens the game screen.
#include "base_module/windows/Window.h"
#include "engine/ui/Button.h"

namespace game {

class LobbyWindow : public base_module::Window {
public:
    engine::Ref<engine::Button> playButton;  ///< authored

    void OnCreate() override;
};

}  // namespace game
