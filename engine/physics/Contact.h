#pragma once
// Contact: what OnContactBegin receives when two solid colliders start touching. Each
// side gets its own view: `collider` is its own shape that touched, `otherCollider`
// the very shape of the other side (a child collider such as the sheep's horns).
//
//   void OnContactBegin(const Contact& c) override {
//       if (c.otherCollider->sceneObject().CompareTag("Horns")) TakeDamage();
//       if (glm::length(c.impulse) > 10.0f) Stun();
//   }
//
// The pointers are valid during the call; keep a Ref<> to hold on to any of them.
#include <glm/glm.hpp>

namespace engine {

class Body;
class Collider;
class SceneObject;

struct Contact {
    Collider* collider = nullptr;        ///< this side's collider that touched
    Collider* otherCollider = nullptr;   ///< the other side's collider that touched
    Body* otherBody = nullptr;           ///< the body owning otherCollider; null when static
    SceneObject* otherObject = nullptr;  ///< otherBody's object, else otherCollider's object
    /// Total impulse (newton-seconds) the contact applied to this side in the step it
    /// began: the solver's normal impulses summed over the touching points.
    glm::vec3 impulse{0.0f};
};

}  // namespace engine
