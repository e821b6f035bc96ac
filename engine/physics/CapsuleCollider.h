#pragma once
// CapsuleCollider: a capsule along one local axis; `height` is the full length tip to
// tip (at least 2 * radius), `radius` that of the caps, both metres before scale.
//
//   auto& c = wolf.AddComponent<CapsuleCollider>();
//   c.radius = 0.4f; c.height = 1.6f; c.direction = CapsuleDirection::Z;
//
// Negative sizes are reported (naming scene, object and field) and their sizes used.
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection : std::uint8_t { X, Y, Z };

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    float radius = 0.5f;                               ///< authored: metres, >= 0
    float height = 2.0f;                               ///< authored: metres tip to tip, >= 0
    CapsuleDirection direction = CapsuleDirection::Y;  ///< authored: the local axis it lies along

    void SetSize(float capRadius, float tipToTip);
    const char* TypeName() const override { return "CapsuleCollider"; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
};

}  // namespace engine
