/*
 * Shows how a match ended and leads on to the next one. Show unpacks the WindowParameters record,
 * remembers the level played and fills the panels; OnNext and OnRetry then store a level in
 * UserData before they open the game window, so Show has to run before either button is used.
 */
#include "game/windows/ResultWindow.h"

#include "base_module/extensions/SaturatingInt.h"
#include "base_module/localization/LocalizationManager.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/core/SceneObject.h"
#include "game/user/UserData.h"
#include "game/windows/WindowType.h"

#include <string>

namespace game {

ResultWindow::ResultWindow() : _userData(UserData::Current()) {}

void ResultWindow::OnCreate() {
    Window::OnCreate();
    if (engine::Button* next = nextButton.Get()) next->onClick.Subscribe(this, &ResultWindow::OnNext);
    for (engine::Ref<engine::Button>& button : retryButtons)
        if (engine::Button* retry = button.Get()) retry->onClick.Subscribe(this, &ResultWindow::OnRetry);
}

void ResultWindow::Show(const std::any& parameters) {
    Window::Show(parameters);
    // The pointer form of any_cast gives null for an empty or different value instead of throwing.
    // The level then falls back to the stored one and the panels stay as they were.
    const auto* result = std::any_cast<WindowParameters>(&parameters);
    _playedLevel = result && result->level ? *result->level : _userData->CurrentLevel();
    if (!result) return;
    for (int i = 0; i < result->stars && i < static_cast<int>(stars.size()); ++i)
        if (engine::Toggle* star = stars[i].Get()) star->SetIsOn(true);
    if (engine::SceneObject* win = winContainer.Get()) win->SetActive(result->isWin);
    if (engine::SceneObject* lose = loseContainer.Get()) lose->SetActive(!result->isWin);
    if (engine::SceneObject* panel = starsPanel.Get()) panel->SetActive(result->isWin);
    // Runs after the toggles are switched on, since the reveal animates only their graphics. Play
    // limits the count to the list's size itself.
    if (StarsReveal* reveal = starsReveal.Get()) reveal->Play(stars, result->stars);
    if (engine::Text* left = animalsLeft.Get())
        left->SetText(
            base_module::LocalizationManager::GetLocalizedValue("animals_left", {std::to_string(result->animalsLeft)}));
}

void ResultWindow::OnNext() {
    // Past the last int the player stays on it: the table serves any number.
    _userData->SetCurrentLevel(base_module::SaturatingAdd(_playedLevel, 1));
    ReplaceWith(WindowType::Game);
}

// Writes the played level back because the stored one may differ from it.
void ResultWindow::OnRetry() {
    _userData->SetCurrentLevel(_playedLevel);
    ReplaceWith(WindowType::Game);
}

}  // namespace game
