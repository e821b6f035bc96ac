#pragma once
// Animator: plays an AnimatorController on its object. Game code sets parameters; each
// frame's animation moment advances the state, fires the events it passes (on the
// AnimationEventRelay components of the same object) and takes at most one transition.
//
//   animator->SetFloat("attack_speed", data.attackSpeed);
//   animator->SetTrigger("attack");
//   if (animator->IsInState("Die")) ...
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ProceduralMotion.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem;
class Transform;

// An event at normalised time 1 fires once, before any transition leaves the state; a
// looping state fires its events once per loop. Enabling the object starts over in the
// default state with default parameters (a pooled enemy comes back fresh), and so does
// assigning another controller. States with a motion move the `model` transform, so
// primitive-built models visibly act: by default the child named "model", else the
// Animator's own object when it is a child (the animated model below an actor), never a
// scene root (its transform belongs to physics and navigation).
class Animator : public ComponentOf<Animator> {
public:
    /// A looping state passes its events at most this many loops in one frame; a frame
    /// that spans more (a short state at a high speed) fires only the last loops' events.
    static constexpr int kMaxLoopsFiredPerFrame = 8;

    std::shared_ptr<const AnimatorController> controller;  ///< authored
    Ref<Transform> model;                                  ///< authored; empty: see above
    float speed = 1.0f;                                    ///< multiplies every state's speed

    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    void SetBool(std::string_view parameter, bool value);
    void SetFloat(std::string_view parameter, float value);
    bool GetBool(std::string_view parameter) const;
    float GetFloat(std::string_view parameter) const;
    /// True while a trigger is set and not yet used by a transition.
    bool IsTriggerSet(std::string_view parameter) const;

    /// The current state, or null without a controller.
    const AnimatorState* CurrentState() const;
    /// Name of the current state; empty without a controller.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    /// Normalised time in the current state: 0 at entry, 1 at the end of one play,
    /// 2.5 halfway through the third loop. Keeps growing past 1 in a state that stays.
    float NormalizedTime() const { return static_cast<float>(_time); }
    /// Jumps to `state` at `normalizedTime`; false (with a warning) when there is none.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    /// Back to the default state with default parameters.
    void Rebind();

    /// Advances by `dt` game seconds (the animation service calls it every frame).
    void Advance(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void HashState(StateHasher& hasher) const override;

private:
    struct Value {
        bool on = false;
        float number = 0.0f;
    };

    bool Bind();
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void Enter(int state, float normalizedTime);
    void FireEvents(const AnimatorState& state, double from, double to, bool includeFrom);
    void Fire(const AnimationEvent& event, const AnimatorState& state);
    bool TryTransitions();
    bool Allows(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    void ApplyMotion();
    /// After an event: still active and in the state it fired from (an event may
    /// deactivate us or jump to another state).
    bool StillHere(std::uint32_t entries) const;

    std::shared_ptr<const AnimatorController> _bound;
    Ref<Transform> _model;  ///< `model`, or the child found by name
    std::vector<Value> _values;
    std::vector<bool> _warnedEvents;
    mutable std::vector<std::string> _warnedParameters;
    int _state = -1;
    double _time = 0.0;          ///< double: a long-running loop keeps exact event times
    bool _fresh = true;          ///< the state was just entered: events at its start time are due
    std::uint32_t _entries = 0;  ///< counts state entries, so an event can tell it was left
    LocalPose _rest;
    bool _restKnown = false;
    bool _posed = false;  ///< the model is off its rest pose
    AnimationSystem* _system = nullptr;
};

}  // namespace engine
