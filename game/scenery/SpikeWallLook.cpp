/*
 * Builds a spike mesh to fit a wall and hangs it on the wall as a child object. OnCreate reads the
 * wall's scale as its size in metres, cancels that scale on the child, and has BuildSpikes lay out
 * the rows. BuildSpikes collects triangles in MeshBuffers and moves them into the finished mesh,
 * whose normals are computed last.
 */
#include "game/scenery/SpikeWallLook.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace game {
namespace {

// Grows the vertex and index lists together; indices refer to positions in this one vertex list,
// so spikes can be added in any order.
struct MeshBuffers {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    // Own corners per face, so each face is lit flat.
    void AddTriangle(const glm::vec3& a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward) {
        // The cross product gives the side the winding faces; if that is against outward, swapping
        // two corners turns the triangle round.
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        triangles.insert(triangles.end(), {first, first + 1, first + 2});
    }

    /// A four-sided spike whose base, centred at `base`, lies across `out`.
    void AddSpike(const glm::vec3& base, const glm::vec3& out, const glm::vec3& across, const glm::vec3& up,
                  float length, float width) {
        // Four triangles join the base edges to the tip, 12 vertices in all. The base itself gets
        // no face.
        const glm::vec3 tip = base + out * length;
        const glm::vec3 a = across * (0.5f * width), u = up * (0.5f * width);
        const glm::vec3 corners[4] = {base - a - u, base + a - u, base + a + u, base - a + u};
        for (int i = 0; i < 4; ++i) {
            const glm::vec3& p = corners[i];
            const glm::vec3& q = corners[(i + 1) % 4];
            const glm::vec3 middle = 0.5f * (p + q);
            // The direction from the base centre to the edge's middle tells which way this face
            // looks, with a slight lean towards the tip.
            AddTriangle(p, q, tip, glm::normalize(middle - base) + out * 0.1f);
        }
    }
};

}  // namespace

std::shared_ptr<engine::Mesh> SpikeWallLook::BuildSpikes(const glm::vec3& size) const {
    MeshBuffers b;
    // The rows run along the wall's longer horizontal side.
    const bool alongX = size.x >= size.z;
    const glm::vec3 along = alongX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    const glm::vec3 side = alongX ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::vec3 up(0, 1, 0);
    const float run = alongX ? size.x : size.z;
    const float depth = alongX ? size.z : size.x;
    // Rounding down and then stretching the step fills the run evenly: 4 m at spacing 0.45 gives 8
    // spikes, 0.5 m apart. The lower limits keep a tiny or zero spacing from dividing by zero and
    // give a short wall at least one spike.
    const int count = std::max(1, static_cast<int>(std::floor(run / std::max(spacing, 0.05f))));
    const float step = run / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Centres each spike in its step: for that 4 m run, t goes from -1.75 to 1.75.
        const float t = -0.5f * run + step * (static_cast<float>(i) + 0.5f);
        for (float face : {-1.0f, 1.0f}) {
            const glm::vec3 out = side * face;
            // Two rows on each long face, the upper one shifted half a step.
            b.AddSpike(along * t + out * (0.5f * depth) + up * (-0.15f * size.y), out, along, up, length, width);
            b.AddSpike(along * (t + 0.5f * step) + out * (0.5f * depth) + up * (0.2f * size.y), out, along, up, length,
                       width);
        }
        // Along the top, up becomes the pointing direction and side spans the base; these spikes
        // are a fifth shorter, 0.32 m for a length of 0.4.
        b.AddSpike(along * t + up * (0.5f * size.y), up, along, side, 0.8f * length, width);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Spikes";
    mesh->SetVertices(std::move(b.vertices));
    mesh->SetTriangles(std::move(b.triangles));
    mesh->RecalculateNormals();
    return mesh;
}

void SpikeWallLook::OnCreate() {
    const glm::vec3 size = transform().LossyScale();
    engine::SceneObject& spikes = sceneObject().CreateChild("Spikes");
    // The child undoes the wall's scale, so its spikes are built in metres.
    spikes.transform().SetLocalScale({size.x != 0.0f ? 1.0f / size.x : 1.0f, size.y != 0.0f ? 1.0f / size.y : 1.0f,
                                      size.z != 0.0f ? 1.0f / size.z : 1.0f});
    // A mirrored wall has a negative scale, but its spikes need positive dimensions; the child's
    // inverse scale above keeps the sign and so cancels the mirroring.
    spikes.AddComponent<engine::MeshFilter>().mesh = BuildSpikes(glm::abs(size));
    auto material = std::make_shared<engine::Material>();
    material->name = "Spikes";
    material->color = spikeColor;
    spikes.AddComponent<engine::MeshRenderer>().SetSharedMaterials({material});
}

}  // namespace game
