#include "base_module/mesh/ColliderToMesh.h"

#include "base_module/mesh/Triangulator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshFilter.h"

#include <memory>
#include <vector>

namespace base_module {

namespace {

constexpr float kShrink = 0.8f;
constexpr float kDepth = -0.2f;  // just off the collider's plane

}  // namespace

void ColliderToMesh::OnStart() {
    pc2 = GetComponent<engine::PolygonCollider2D>();
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!pc2 || !filter) {
        engine::Log::Error(engine::LogTag::Mesh,
                           "ColliderToMesh on '{}': needs a PolygonCollider2D and a MeshFilter on the same object",
                           sceneObject().Path());
        return;
    }
    if (pc2->PathCount() == 0) {
        engine::Log::Error(engine::LogTag::Mesh, "ColliderToMesh on '{}': the PolygonCollider2D has no outline",
                           sceneObject().Path());
        return;
    }
    if (pc2->PathCount() > 1)
        engine::Log::Warning(engine::LogTag::Mesh,
                             "ColliderToMesh on '{}': only the first of {} outlines becomes the mesh",
                             sceneObject().Path(), pc2->PathCount());

    std::vector<glm::vec2> points = pc2->GetPath(0);
    for (glm::vec2& p : points) p *= kShrink;
    pc2->SetPath(0, points);

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    vertices.reserve(points.size());
    uvs.reserve(points.size());
    for (const glm::vec2& p : points) {
        vertices.emplace_back(p.x, p.y, kDepth);
        uvs.push_back(p);
    }
    const std::vector<std::uint32_t> indices = Triangulator(points).Triangulate();

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = sceneObject().name() + " outline";
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::vector<int>(indices.begin(), indices.end()));
    mesh->SetUVs(std::move(uvs));
    filter->mesh = std::move(mesh);
}

}  // namespace base_module
