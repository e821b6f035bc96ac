#pragma once
// NavMesh: queries on the current runtime's navmesh, for game code.
//
//   NavMeshHit hit;
//   bool blocked = NavMesh::Raycast(enemy.Position(), sheep.Position(), hit, NavMesh::AllAreas);
//   if (NavMesh::SamplePosition(spawn, hit, 2.0f)) place(hit.position);
//
// The mesh is built by NavigationWorld (at scene load); with no mesh every walk is
// blocked and no position samples.
#include <glm/glm.hpp>

namespace engine {

struct NavMeshHit {
    glm::vec3 position{0.0f};  ///< where the walk stopped, or the sampled point
    glm::vec3 normal{0.0f};    ///< of the mesh edge that stopped a raycast
    float distance = 0.0f;     ///< metres from the start (along the ground for a raycast)
    bool hit = false;          ///< a raycast met an edge; a sample found the mesh
};

class NavMesh {
public:
    /// Every area of the mesh (areas are flag bits of the polygons).
    static constexpr int AllAreas = -1;

    /// Walks straight along the mesh from `from` (snapped onto the mesh) toward `to`.
    /// True when an edge of the mesh stops the walk before `to` (`hit` says where);
    /// false when the walk reaches it. Heights are ignored along the way.
    static bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask = AllAreas);
    static bool Raycast(const glm::vec3& from, const glm::vec3& to);
    /// The nearest point of the mesh within `maxDistance` metres of `position`.
    static bool SamplePosition(const glm::vec3& position, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
};

}  // namespace engine
