/*
 * Turns named animation events into calls on the PlayerController found among its parents.
 */
#include "game/player/PlayerAnimationHandler.h"

#include "engine/core/SceneObject.h"
#include "game/player/PlayerController.h"

namespace game {

PlayerAnimationHandler::PlayerAnimationHandler() {
    // These names must match the events authored in the animations, or the death would never be
    // reported.
    Operation("DieAnimationComplete", &PlayerAnimationHandler::DieAnimationComplete);
    Operation("FunAnimationFinished", &PlayerAnimationHandler::FunAnimationFinished);
}

void PlayerAnimationHandler::OnCreate() { _player = sceneObject().GetComponentInParent<PlayerController>(true); }

void PlayerAnimationHandler::DieAnimationComplete() {
    if (PlayerController* player = _player.Get()) player->Die();
}

}  // namespace game
