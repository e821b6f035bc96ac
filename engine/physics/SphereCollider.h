#pragma once
// SphereCollider: a sphere of `radius` (metres before scale) around `center`. The
// largest axis of the object's scale scales the radius.
//
//   obj.AddComponent<SphereCollider>().radius = 0.5f;
//
// A negative radius is reported (naming scene, object and field) and its size is used.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    float radius = 0.5f;  ///< authored: metres, >= 0

    void SetRadius(float metres);
    const char* TypeName() const override { return "SphereCollider"; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
};

}  // namespace engine
