#pragma once
// ResultWindow: the end of a match (window id WindowType::Result). Shown with a
// WindowParameters record it switches on the first `stars` star toggles (their look then
// lands one by one, StarsReveal) and shows the win panel with the stars, or the lose
// panel with the number of animals left; next stores the level after the one just played
// and opens the game screen again, retry (on either panel) stores the level just played
// (the player chose it again) and opens it. The back key and the home button (the
// window's backButton) lead to the window under it (the lobby).
//
//   windowsManager->OpenWindow(WindowType::Result, ResultWindow::WindowParameters{2, true, 4, 0});
#include "base_module/windows/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/windows/StarsReveal.h"

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

class UserData;

class ResultWindow : public engine::ComponentOf<ResultWindow, base_module::Window> {
public:
    struct WindowParameters {
        int stars = 0;  ///< 0 to 3
        bool isWin = false;
        /// The level just played, whatever its number; none: the stored one.
        std::optional<std::int32_t> level{};
        int animalsLeft = 0;  ///< alive or still to come when the match ended (shown on a loss)
    };

    engine::Ref<engine::SceneObject> winContainer;          ///< authored
    engine::Ref<engine::SceneObject> loseContainer;         ///< authored
    engine::Ref<engine::Button> nextButton;                 ///< authored
    std::vector<engine::Ref<engine::Button>> retryButtons;  ///< authored: on the win and the lose panel
    std::vector<engine::Ref<engine::Toggle>> stars;         ///< authored: at least three, in display order
    engine::Ref<engine::SceneObject> starsPanel;            ///< authored, optional: shown on a win only
    engine::Ref<StarsReveal> starsReveal;                   ///< authored, optional: animates the stars won
    engine::Ref<engine::Text> animalsLeft;                  ///< authored, optional: the loss's count

    ResultWindow();
    void OnCreate() override;
    void Show(const std::any& parameters) override;

private:
    void OnNext();
    void OnRetry();

    UserData* _userData;
    int _playedLevel = 0;
};

}  // namespace game
