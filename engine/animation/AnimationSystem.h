#pragma once
// AnimationSystem: the runtime service that advances every enabled Animator and
// ClipPlayer once a frame, in the animation moment (after movement, before drawing),
// by the frame's game time. Components join it themselves when enabled.
//
//   AnimationSystem::Current();   // made on first use by an Animator/ClipPlayer
#include "engine/core/DeferredList.h"
#include "engine/core/FrameHook.h"

namespace engine {

class Animator;
class ClipPlayer;

class AnimationSystem : public FrameHook {
public:
    explicit AnimationSystem(Runtime& runtime);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    /// The current runtime's animation system, for a caller that holds no runtime; null without one.
    static AnimationSystem* Current();

    void Add(Animator& animator) { _animators.Add(&animator); }
    void Remove(Animator& animator) { _animators.Remove(&animator); }
    void Add(ClipPlayer& player) { _players.Add(&player); }
    void Remove(ClipPlayer& player) { _players.Remove(&player); }

    void RunPhase(FramePhase phase) override;

private:
    Runtime& _runtime;
    ScopedFrameHook _hook;
    DeferredList<Animator*> _animators{128};
    DeferredList<ClipPlayer*> _players{128};
};

}  // namespace engine
