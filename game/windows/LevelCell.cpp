/*
 * Shows one level's state on its widgets and passes a click on as the level's number. Show sets
 * everything at once and can be called again whenever progress changes.
 */
#include "game/windows/LevelCell.h"

#include "engine/core/SceneObject.h"

#include <string>

namespace game {

void LevelCell::OnCreate() {
    if (engine::Button* b = button.Get()) b->onClick.Subscribe(this, &LevelCell::OnClick);
}

void LevelCell::OnDestroy() {
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(this, &LevelCell::OnClick);
}

void LevelCell::Show(std::int32_t level, const State& state) {
    _level = level;
    _reached = state.reached;
    if (engine::Text* label = number.Get()) label->SetText(std::to_string(level));
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::Toggle* star = stars[i].Get()) {
            // With two best stars, slots 0 and 1 are on and slot 2 is off; a locked cell hides
            // them all.
            star->SetIsOn(static_cast<std::int32_t>(i) < state.bestStars);
            star->sceneObject().SetActive(state.reached);
        }
    if (engine::SceneObject* lock = lockMark.Get()) lock->SetActive(!state.reached);
    if (engine::Button* b = button.Get()) b->SetInteractable(state.reached);
    if (engine::Image* back = background.Get())
        back->SetColor(!state.reached ? lockedColor : state.current ? currentColor : reachedColor);
}

void LevelCell::OnClick() {
    // Checked here as well as on the button, so a locked level is not raised even if a click
    // arrives.
    if (_reached) onChosen.Raise(_level);
}

}  // namespace game
