#pragma once
// BoxCollider: a box of `size` (full edge lengths, metres before scale) around `center`.
//
//   auto& wall = obj.AddComponent<BoxCollider>();
//   wall.size = {20.0f, 2.0f, 1.0f};
//
// A negative edge is reported (naming scene, object and field) and used as its length.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    glm::vec3 size{1.0f};  ///< authored: edge lengths in metres, each >= 0

    void SetSize(const glm::vec3& edges);
    const char* TypeName() const override { return "BoxCollider"; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
};

}  // namespace engine
