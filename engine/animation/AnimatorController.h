#pragma once
// AnimatorController: an animation state machine, loaded from a JSON asset
// ("animators/Wolf" -> assets/animators/Wolf.json) and shared by every Animator that
// names it; the file format is written above the struct below.
//
//   component field:  std::shared_ptr<const AnimatorController> controller;
//   in a template:    {"type": "Animator", "controller": "animators/Wolf"}
#include "engine/animation/ProceduralMotion.h"

#include <nlohmann/json_fwd.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ReadContext;

enum class AnimatorParameterType { Trigger, Bool, Float };
enum class ConditionMode { If, IfNot, Greater, Less };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
};

struct AnimationEvent {
    float time = 0.0f;      ///< normalised time in the state, 0..1
    std::string operation;  ///< argument-free operation of an AnimationEventRelay
    int id = 0;             ///< index among all events of the controller (set on load)
};

struct AnimatorState {
    /// The shortest length a state may have, in seconds (a millisecond).
    static constexpr float kMinLength = 0.001f;

    std::string name;
    float length = 1.0f;  ///< clip seconds at speed 1, at least kMinLength
    float speed = 1.0f;
    std::string speedParameter;  ///< optional float parameter multiplying the speed
    bool loop = false;
    std::vector<AnimationEvent> events;  ///< sorted by time on load
    ProceduralMotion motion;
    int speedParameterIndex = -1;  ///< set on load
    std::vector<int> transitions;  ///< indices of the transitions leaving it, set on load
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  ///< set on load
};

struct AnimatorTransition {
    std::string from;  ///< a state name or "AnyState"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// AnyState transitions only: may re-enter the state it leads to.
    bool canTransitionToSelf = false;
    int fromIndex = -1;  ///< -1 for AnyState; set on load
    int toIndex = -1;
};

// The file:
//
//   {"parameters": [{"name": "attack", "type": "Trigger"},
//                   {"name": "attack_speed", "type": "Float", "defaultFloat": 1}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "length": 1, "loop": true, "motion": {"kind": "Bob"}},
//               {"name": "Attack", "length": 0.8, "speedParameter": "attack_speed",
//                "events": [{"time": 0.5, "operation": "Attack"}, {"time": 1, "operation": "EndAttack"}]}],
//    "transitions": [{"from": "AnyState", "to": "Attack", "conditions": [{"parameter": "attack"}]},
//                    {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}
//
// Condition modes: "If" / "IfNot" (triggers and bools; a trigger is used up by the
// transition it fires), "Greater" / "Less" than `threshold` (floats). A transition
// fires when its conditions hold and, with hasExitTime, once the state's normalised
// time reached exitTime. "AnyState" transitions are tried first, then the current
// state's, each in file order; at most one fires per frame.
struct AnimatorController {
    static constexpr std::string_view kAnyState = "AnyState";

    std::string name;  ///< the asset path, for messages
    std::vector<AnimatorParameter> parameters;
    std::string defaultState;  ///< empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultStateIndex = 0;             ///< set on load
    std::vector<int> anyStateTransitions;  ///< set on load
    int eventCount = 0;                    ///< set on load

    int FindParameter(std::string_view parameter) const;
    int FindState(std::string_view state) const;
};

/// Reads and checks a controller file; null with the first error (naming the file and
/// the JSON path) recorded in `ctx`.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path, ReadContext& ctx);
/// The same from a controller file already parsed (the file named by `ctx`).
std::shared_ptr<const AnimatorController> ReadAnimatorController(const nlohmann::json& json, ReadContext& ctx);

/// Checks a controller read into `controller` and fills its derived indices; false
/// with the error in `ctx` (whose file is the controller's).
bool ResolveAnimatorController(AnimatorController& controller, ReadContext& ctx);

}  // namespace engine
