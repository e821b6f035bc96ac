#pragma once
// PlayerAnimationHandler: relays the sheep's animation events to its PlayerController.
// Put it on the object that carries the sheep's Animator, below the controller; the
// death animation's last event, "DieAnimationComplete", raises the sheep's onDie.
//
//   { "type": "PlayerAnimationHandler" }     // beside { "type": "Animator", ... }
#include "engine/animation/AnimationEventRelay.h"
#include "engine/core/Object.h"

namespace game {

class PlayerController;

class PlayerAnimationHandler : public engine::ComponentOf<PlayerAnimationHandler, engine::AnimationEventRelay> {
public:
    PlayerAnimationHandler();

    /// Calls Die() on the sheep, when one was found.
    void DieAnimationComplete();
    /// The end of the victory animation; nothing follows from it.
    void FunAnimationFinished() {}

    void OnCreate() override;

private:
    engine::Ref<PlayerController> _player;
};

}  // namespace game
