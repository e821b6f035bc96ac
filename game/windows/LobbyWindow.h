#pragma once
// LobbyWindow: the screen of later runs (window id WindowType::Lobby); its play button
// opens the game screen on the stored level, a level chosen in its level select stores
// that level and opens it, its how-to-play button opens the rules popup. Whenever it
// comes up (opened, or uncovered by the back key) it writes the stored level number and
// switches on as many star toggles as that level's best result.
#include "base_module/windows/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/windows/LevelSelect.h"

#include <cstdint>

#include <vector>

namespace game {

class LobbyWindow : public engine::ComponentOf<LobbyWindow, base_module::Window> {
public:
    engine::Ref<engine::Button> playButton;              ///< authored
    engine::Ref<engine::Button> howToPlayButton;         ///< authored, optional: opens the how-to-play popup
    engine::Ref<engine::Text> levelLabel;                ///< authored, optional: "Level N"
    std::vector<engine::Ref<engine::Toggle>> bestStars;  ///< authored, optional: the level's best stars
    engine::Ref<LevelSelect> levelSelect;                ///< authored, optional: choosing a level plays it

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowProgress();
    void Play(std::int32_t level);
};

}  // namespace game
