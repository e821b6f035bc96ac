/*
 * Forwards the static navmesh queries to whichever NavigationWorld is current at the call, keeping
 * no state here.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavigationWorld.h"

namespace engine {

bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask) {
    return NavigationWorld::Current()->Raycast(from, to, hit, areaMask);
}

bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) {
    NavMeshHit hit;
    // Leaves areaMask at AllAreas (-1, every flag bit set); the stopping point is discarded with
    // `hit`.
    return Raycast(from, to, hit);
}

bool NavMesh::SamplePosition(const glm::vec3& position, NavMeshHit& hit, float maxDistance, int areaMask) {
    return NavigationWorld::Current()->SamplePosition(position, hit, maxDistance, areaMask);
}

}  // namespace engine
