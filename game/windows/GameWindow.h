#pragma once
// GameWindow: the HUD of a match (window id WindowType::Game). Showing it writes the
// stored level into `level`, starts the match and covers the loading with
// `loadingPopup` until the controller's onGameStarted; the hearts follow the sheep's
// lives; pause freezes game time under `pausePopup`. At the end of the match it sends
// the two "progress" events, turns the lives into stars and opens the result screen.
//
// The back key pauses and, on the pause popup, continues; losing the window's focus
// pauses; the popup's home button ends the match unfinished and leads to the lobby. A
// pause ends an aim in progress without a dash. Every match starts at normal time and
// closing the screen unpauses, so a pause caught in a match's last frame outlives
// nothing. A loss of lives lights `damageFlash`. A won level is stored as won at the end
// of the match, so leaving from the result screen keeps it.
//
// Its subscriptions end with it, so a closed game screen never reacts to later matches.
#include "base_module/windows/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/windows/DamageFlash.h"
#include "game/windows/HealthBar.h"

#include <any>
#include <cstdint>

namespace game {

class GameController;
class PlayerController;

class GameWindow : public engine::ComponentOf<GameWindow, base_module::Window> {
public:
    engine::Ref<HealthBar> healthBar;               ///< authored
    engine::Ref<engine::Button> pauseButton;        ///< authored
    engine::Ref<engine::Text> level;                ///< authored
    engine::Ref<engine::Button> continueButton;     ///< authored
    engine::Ref<engine::SceneObject> pausePopup;    ///< authored
    engine::Ref<engine::SceneObject> loadingPopup;  ///< authored
    engine::Ref<engine::Button> homeButton;         ///< authored, optional: on the pause popup, leads to the lobby
    engine::Ref<DamageFlash> damageFlash;           ///< authored, optional: lights the screen's rim on a loss

    /// Stars for the lives left: 10 gives 3, 6..9 give 2, 2..5 give 1, anything else 0.
    static int StarsForLives(std::int32_t lives);

    void OnCreate() override;
    void OnDestroy() override;
    void Show(const std::any& parameters) override;
    void Close() override;
    void OnBackButtonPressed() override;
    void OnFocusChanged(bool focused) override;
    bool Paused() const;

private:
    void OnGameFinished(std::int32_t lives);
    void OnLivesChanged(std::int32_t lives);
    void OnGameStarted();
    void OnPause();
    void OnContinue();
    void OnHome();

    engine::Ref<GameController> _gameController;
    engine::Ref<PlayerController> _player;
    std::int32_t _keptLevel = 0;  ///< the level this screen started
};

}  // namespace game
