#pragma once
// EnemyAttackHandler: sits on the enemy's animated model (beside its Animator) and
// relays the attack animation's events to the Enemy on its object or nearest ancestor:
// "Attack" at the hit frame, "EndAttack" at the end of the clip.
//
//   {"name": "Model", "components": [{"type": "Animator", "controller": "animation/Wolf"},
//                                    {"type": "EnemyAttackHandler"}]}
#include "engine/animation/AnimationEventRelay.h"
#include "engine/core/Object.h"

namespace game {

class Enemy;

class EnemyAttackHandler : public engine::ComponentOf<EnemyAttackHandler, engine::AnimationEventRelay> {
public:
    EnemyAttackHandler();

    void Attack();
    void EndAttack();

    void OnCreate() override;

private:
    engine::Ref<Enemy> _enemy;
};

}  // namespace game
