#pragma once
// LobbyWindow: the screen of later runs (window id WindowType::Lobby); its play button
// opens the game screen, its how-to-play button the rules popup.
#include "base_module/windows/Window.h"
#include "engine/ui/Button.h"

namespace game {

class LobbyWindow : public engine::ComponentOf<LobbyWindow, base_module::Window> {
public:
    engine::Ref<engine::Button> playButton;  ///< authored
    engine::Ref<engine::Button> howToPlayButton;  ///< authored, optional: opens the how-to-play popup

    void OnCreate() override;
};

}  // namespace game
