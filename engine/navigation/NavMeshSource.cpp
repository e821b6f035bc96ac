/*
 * Registers a box with the current navigation world while its component is enabled, and gives the
 * matrix that places it.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/navigation/NavigationWorld.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 NavMeshSource::BoxToWorld() const {
    // The unit cube is scaled first, so center itself isn't multiplied by size.
    return glm::scale(glm::translate(transform().LocalToWorldMatrix(), center), size);
}

void NavMeshSource::OnEnable() {
    _world = NavigationWorld::Current();
    _world->AddSource(*this);
}

void NavMeshSource::OnDisable() {
    if (_world) _world->RemoveSource(*this);
    _world = nullptr;
}

}  // namespace engine
