/*
 * Reads the marker's world position from its transform on each call.
 */
#include "game/game/SpawnPoint.h"

#include "engine/core/Transform.h"

namespace game {

glm::vec3 SpawnPoint::position() const { return transform().Position(); }

}  // namespace game
