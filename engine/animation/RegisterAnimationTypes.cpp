/*
 * Describes the animation types to the global TypeRegistry, pairing the names used in JSON with
 * enumerators and member pointers. Enums and plain records serve as parts of controllers and
 * clips, AnimatorController gets an asset loader, and Animator and ClipPlayer are registered as
 * components. The strings are the file format: renaming one breaks authored files that use it,
 * while renaming a C++ member just needs its pointer changed here.
 */
#include "engine/animation/RegisterAnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/TypeRegistry.h"

namespace engine {

// AssetDatabase::LoadAsset looks up loaders in this same registry, so this has to run before the
// first controller is loaded; otherwise that load ends with "no loader for assets of type".
void RegisterAnimationTypes() {
    auto& r = TypeRegistry::Global();
    // A new MotionKind needs an entry here to be nameable in files, as well as a case in
    // DefaultsOf and in EvaluateMotion.
    r.Enum<MotionKind>("MotionKind", {{"None", MotionKind::None},
                                      {"Bob", MotionKind::Bob},
                                      {"Lunge", MotionKind::Lunge},
                                      {"TipOver", MotionKind::TipOver},
                                      {"Shake", MotionKind::Shake},
                                      {"Pulse", MotionKind::Pulse}});
    // Amplitude and cycles start as NaN in the struct, which EvaluateMotion reads as "use the
    // default of the kind", so a file may give the kind alone.
    r.Struct<ProceduralMotion>("ProceduralMotion")
        .Field("kind", &ProceduralMotion::kind)
        .Field("amplitude", &ProceduralMotion::amplitude)
        .Field("cycles", &ProceduralMotion::cycles)
        .Field("axis", &ProceduralMotion::axis);

    // The records of controller files (read by LoadAnimatorController).
    r.Enum<AnimatorParameterType>("AnimatorParameterType", {{"Trigger", AnimatorParameterType::Trigger},
                                                            {"Bool", AnimatorParameterType::Bool},
                                                            {"Float", AnimatorParameterType::Float}});
    r.Enum<ConditionMode>("ConditionMode", {{"If", ConditionMode::If},
                                            {"IfNot", ConditionMode::IfNot},
                                            {"Greater", ConditionMode::Greater},
                                            {"Less", ConditionMode::Less}});
    r.Struct<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultBool", &AnimatorParameter::defaultBool)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat);
    r.Struct<AnimationEvent>("AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("operation", &AnimationEvent::operation);
    r.Struct<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("loop", &AnimatorState::loop)
        .Field("events", &AnimatorState::events)
        .Field("motion", &AnimatorState::motion);
    r.Struct<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    r.Struct<AnimatorTransition>("AnimatorTransition")
        .Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    // LoadAsset tries a registered loader before it falls back to reading a plain record, so
    // controllers go through this function, which receives the file path and a ReadContext.
    r.Asset<AnimatorController>(LoadAnimatorController);

    r.Component<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("model", &Animator::model)
        .Field("speed", &Animator::speed);

    // The element type of ClipPlayer::clips; its motion is the ProceduralMotion record registered
    // above.
    r.Struct<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("motion", &AnimationClip::motion);
    // Authored members alone are listed. The index, time, rest pose and system pointer are
    // run-time state that Start and OnEnable set, so they stay out of the file format.
    r.Component<ClipPlayer>("ClipPlayer")
        .Field("clips", &ClipPlayer::clips)
        .Field("defaultClip", &ClipPlayer::defaultClip)
        .Field("playAutomatically", &ClipPlayer::playAutomatically)
        .Field("target", &ClipPlayer::target);
}

}  // namespace engine
