/*
 * Runs the screen around one match, from its start to the hand-over to the result. OnCreate finds
 * the controller and its player and subscribes to them; Show then starts the match, and the
 * controller's events drive the hearts, the loading popup and the end. Pausing is held in two
 * places that change together, the pause popup's active flag and the game's time scale.
 * OnGameFinished stores a win and replaces this window, while OnHome stops the match and just
 * closes.
 */
#include "game/windows/GameWindow.h"

#include "base_module/extensions/SaturatingInt.h"
#include "base_module/storage/Storage.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/game/GameController.h"
#include "game/player/MatchClock.h"
#include "game/player/PlayerController.h"
#include "game/tools/Joystick.h"
#include "game/user/UserData.h"
#include "game/windows/ResultWindow.h"
#include "game/windows/WindowType.h"
#include "statistics/StatEvents.h"
#include "statistics/Statistic.h"

#include <fmt/format.h>

#include <string>

namespace game {

int GameWindow::StarsForLives(std::int32_t lives) {
    if (lives == 10) return 3;
    if (lives >= 6 && lives <= 9) return 2;
    if (lives >= 2 && lives <= 5) return 1;
    return 0;
}

void GameWindow::OnCreate() {
    Window::OnCreate();
    _gameController = engine::SceneManager::Current()->FindComponent<GameController>(true);
    GameController* controller = _gameController.Get();
    // Everything below depends on the controller, so its absence is an error here, while a missing
    // player or button is only skipped.
    if (!controller) throw std::runtime_error("Game window: no GameController in the loaded scenes");
    _player = controller->player;
    controller->onGameFinished.Subscribe(this, &GameWindow::OnGameFinished);
    if (PlayerController* player = _player.Get()) player->onLivesChanged.Subscribe(this, &GameWindow::OnLivesChanged);
    controller->onGameStarted.Subscribe(this, &GameWindow::OnGameStarted);
    if (engine::Button* pause = pauseButton.Get()) pause->onClick.Subscribe(this, &GameWindow::OnPause);
    if (engine::Button* resume = continueButton.Get()) resume->onClick.Subscribe(this, &GameWindow::OnContinue);
    if (engine::Button* home = homeButton.Get()) home->onClick.Subscribe(this, &GameWindow::OnHome);
}

void GameWindow::OnDestroy() {
    Window::OnDestroy();
    // The controller and player may be gone before this window, so both are looked up again
    // through their references.
    if (GameController* controller = _gameController.Get()) {
        controller->onGameFinished.Unsubscribe(this, &GameWindow::OnGameFinished);
        controller->onGameStarted.Unsubscribe(this, &GameWindow::OnGameStarted);
    }
    if (PlayerController* player = _player.Get()) player->onLivesChanged.Unsubscribe(this, &GameWindow::OnLivesChanged);
}

void GameWindow::Show(const std::any&) {
    // A pause caught in the last frame of the match before must not freeze this one.
    MatchClock::Current()->Reset();
    if (engine::SceneObject* popup = pausePopup.Get()) popup->SetActive(false);
    // Kept for the whole match, because a win moves the stored current level on while the stars
    // and the result still belong to this one.
    _keptLevel = UserData::Current()->CurrentLevel();
    if (engine::Text* label = level.Get()) label->SetText(std::to_string(_keptLevel));
    if (GameController* controller = _gameController.Get()) controller->StartGame();
    // Shown after StartGame, so onGameStarted has to come later than that call; raised within it,
    // it would hide the popup too early and leave it up.
    if (engine::SceneObject* loading = loadingPopup.Get()) loading->SetActive(true);
}

void GameWindow::Close() {
    // What follows the match (the result, the lobby) runs at normal time, whatever pause
    // came in the match's last frame.
    MatchClock::Current()->Reset();
    Window::Close();
}

void GameWindow::OnGameStarted() {
    // Sets the starting count, against which OnLivesChanged measures the first loss.
    if (HealthBar* hearts = healthBar.Get())
        if (PlayerController* player = _player.Get()) hearts->SetLives(player->Lives());
    if (engine::SceneObject* loading = loadingPopup.Get()) loading->SetActive(false);
}

void GameWindow::OnLivesChanged(std::int32_t lives) {
    HealthBar* hearts = healthBar.Get();
    // The hearts hold the previous count, so compare before SetLives: 7 to 5 flashes, 5 to 7 does
    // not. Without a health bar there is nothing to compare and no flash.
    if (DamageFlash* flash = damageFlash.Get(); flash && hearts && lives < hearts->currentLives()) flash->Flash();
    if (hearts) hearts->SetLives(lives);
}

void GameWindow::OnBackButtonPressed() {
    if (Paused()) OnContinue();
    else
        OnPause();
}

void GameWindow::OnFocusChanged(bool focused) {
    // Only losing focus acts; when it returns, the match stays paused until the player continues.
    // The Paused test keeps an existing pause from being made again.
    if (!focused && !Paused()) OnPause();
}

bool GameWindow::Paused() const {
    // The popup's own flag is the record of a pause, so whatever shows or hides it must also set
    // the time scale.
    const engine::SceneObject* popup = pausePopup.Get();
    return popup && popup->activeSelf();
}

void GameWindow::OnPause() {
    // The stick sees nothing while time stands still, so the release that ends this
    // drag would come after the pause and dash along the old aim: end it here.
    if (PlayerController* player = _player.Get())
        if (Joystick* stick = player->joystick.Get()) stick->CancelDrag();
    if (engine::SceneObject* popup = pausePopup.Get()) popup->SetActive(true);
    GameController::SetPause(true);
}

void GameWindow::OnContinue() {
    if (engine::SceneObject* popup = pausePopup.Get()) popup->SetActive(false);
    GameController::SetPause(false);
}

void GameWindow::OnHome() {
    // Nothing of the match plays on behind the lobby, and no result comes later.
    if (GameController* controller = _gameController.Get()) controller->StopGame();
    Close();
}

void GameWindow::OnGameFinished(std::int32_t lives) {
    using statistics::StatEvents;
    using statistics::Statistic;
    const std::vector<Statistic::Type> appMetrica{Statistic::Type::AppMetrica};
    const std::string group(StatEvents::ProgressGroup);
    Statistic::SendEvent(group, std::string(StatEvents::ProgressLevelPassed), appMetrica);
    // fmt::runtime leaves the check of the pattern to this call: one that does not suit a single
    // integer throws here instead of failing the build.
    Statistic::SendEvent(group, fmt::format(fmt::runtime(StatEvents::ProgressLevelPassedNumber), _keptLevel),
                         appMetrica);
    // One life left is a win with no stars: the next level is still stored, and RecordStars leaves
    // the record alone.
    const bool won = lives > 0;
    const int stars = StarsForLives(lives);
    if (won) {
        // Stars and level are one save: a process killed between two would keep one alone.
        base_module::Storage::WriteBatch batch;
        UserData::Current()->RecordStars(_keptLevel, stars);
        // Counted from the level played: replaying level 3 with 7 reached makes 4 current, and the
        // highest stays 7.
        UserData::Current()->SetCurrentLevel(base_module::SaturatingAdd(_keptLevel, 1));
    }
    const int left = _gameController ? _gameController->AnimalsLeft() : 0;
    ReplaceWith(WindowType::Result, ResultWindow::WindowParameters{stars, won, _keptLevel, left});
}

}  // namespace game
