/*
 * Answers a horn strike with the shake trigger and the subclass's effect; either may be unset
 * without stopping the other.
 */
#include "game/scenery/ShakingProp.h"

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/scenery/HornStrike.h"

namespace game {

void ShakingProp::OnContactBegin(const engine::Contact& contact) {
    if (!HornStrike::IsHornStrike(contact)) return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kShakeTrigger);
    if (engine::ParticleSystem* p = Effect().Get()) p->Play(true);
}

}  // namespace game
