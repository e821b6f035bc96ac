#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on the same object with its materials
// (one per sub-mesh; our meshes have one, later slots are drawn over it).
//
//   Bounds b = object.GetComponent<MeshRenderer>()->WorldBounds();
// Without a filter or a mesh the bounds are an empty box at the object's position.
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
public:
    Bounds WorldBounds() const override;
    /// The mesh drawn (through the MeshFilter of the same object), or null.
    const Mesh* DrawnMesh() const;

    void OnEnable() override { _drawn.Join(*this, &RenderRegistry::meshRenderers); }
    void OnDisable() override { _drawn.Leave(*this); }

private:
    RenderRegistration<MeshRenderer> _drawn;
};

}  // namespace engine
