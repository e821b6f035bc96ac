#pragma once
// ColliderToMesh: on the first frame, shrinks the 2D polygon collider of its object to
// 80 % about the collider's local origin and gives the object's MeshFilter a flat mesh
// of exactly the shrunk outline (z = -0.2, texture coordinates = the local x and y).
//
//   { "type": "PolygonCollider2D", "paths": [[[-1, -1], [1, -1], [1, 1], [-1, 1]]] },
//   { "type": "MeshFilter" }, { "type": "MeshRenderer" }, { "type": "ColliderToMesh" }
//
// Only the first outline is meshed; further outlines are left out with a warning.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class PolygonCollider2D;
}

namespace base_module {

class ColliderToMesh : public engine::ComponentOf<ColliderToMesh> {
public:
    void OnStart() override;

    engine::PolygonCollider2D* collider() const { return pc2.Get(); }

private:
    engine::Ref<engine::PolygonCollider2D> pc2;
};

}  // namespace base_module
