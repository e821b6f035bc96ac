#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return nullptr;
    // Primitive meshes live for the whole process and a set mesh is held by the
    // filter, so the pointer stays valid while the filter keeps it.
    return filter->SharedMesh().get();
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = DrawnMesh();
    if (!mesh) return {transform().Position(), glm::vec3(0.0f)};
    return mesh->bounds().Transformed(transform().LocalToWorldMatrix());
}

}  // namespace engine
