/*
 * Once per animation phase, this advances the registered animators and then the clip players by
 * the same game-time delta; the hook member, built with the service, ties it to that phase.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Runtime.h"

namespace engine {

AnimationSystem::AnimationSystem(Runtime& runtime) : _runtime(runtime), _hook(runtime, FramePhase::Animation, *this) {}

AnimationSystem* AnimationSystem::Current() { return CurrentService<AnimationSystem>(); }

void AnimationSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    const float dt = _runtime.time().deltaTime;
    _animators.ForEach([dt](Animator& a) { a.Advance(dt); });
    _players.ForEach([dt](ClipPlayer& p) { p.Advance(dt); });
}

}  // namespace engine
