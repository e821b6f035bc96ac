/*
 * Adds a stunned state to the basic enemy: the first strike starts the Stun routine, and
 * _isStunned then blocks Step and makes the next strike fatal.
 */
#include "game/enemies/Bear.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void Bear::Initialize(PlayerController* target) {
    Enemy::Initialize(target);
    // A bear killed while stunned never reaches the end of Stun, because Die stops its routines,
    // so the flag must be cleared for its next life.
    _isStunned = false;
}

void Bear::Step() {
    if (!_isStunned) Enemy::Step();
}

void Bear::TakeDamage() {
    if (_isStunned) Die();
    else
        StartRoutine(Stun());
}

engine::Routine Bear::Stun() {
    engine::Audio::Current()->PlayEffect("horn_hit");
    engine::Audio::Current()->PlayEffect("bear_stun");
    // Drops an attack in progress; left set, it would keep Step from chasing or attacking after
    // the stun.
    isAttack = false;
    _isStunned = true;
    if (engine::ParticleSystem* p = stunParticles.Get()) p->Play();
    if (engine::NavAgent* agent = navAgent.Get()) agent->isStopped = true;
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("is_stunned", true);
        a->SetTrigger("stun");
    }
    co_await engine::Seconds{stunDuration};
    if (engine::Animator* a = animator.Get()) a->SetBool("is_stunned", false);
    if (engine::ParticleSystem* p = stunParticles.Get()) p->Stop();
    if (engine::NavAgent* agent = navAgent.Get()) agent->isStopped = false;
    _isStunned = false;
}

}  // namespace game
