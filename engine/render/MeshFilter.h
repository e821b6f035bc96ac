#pragma once
// MeshFilter: which mesh an object draws. Author a stock shape with "primitive"
// ("Box", "Sphere", "Capsule", "Cylinder", "Plane") or set `mesh` in code; a set mesh
// wins over the primitive.
//
//   auto& filter = model.AddComponent<MeshFilter>();
//   filter.primitive = PrimitiveType::Capsule;
//   const Mesh* drawn = filter.SharedMesh().get();
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"

#include <memory>

namespace engine {

class MeshFilter : public ComponentOf<MeshFilter> {
public:
    PrimitiveType primitive = PrimitiveType::None;  ///< authored
    std::shared_ptr<const Mesh> mesh;

    /// `mesh` when set, else the primitive's mesh, else null.
    std::shared_ptr<const Mesh> SharedMesh() const { return mesh ? mesh : PrimitiveMesh(primitive); }
};

}  // namespace engine
