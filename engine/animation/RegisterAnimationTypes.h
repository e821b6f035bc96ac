#pragma once
// Registers the animation components (Animator, ClipPlayer), the records of
// controller files and the AnimatorController asset kind, so a component field
// `std::shared_ptr<const AnimatorController> controller` reads from a path
// ("animators/Wolf"). Call once at start-up; idempotent.
//
//   engine::RegisterAnimationTypes();
namespace engine {

void RegisterAnimationTypes();

}  // namespace engine
