#pragma once
// SpawnPoint: a marker of a level scene where enemies may appear (any number of them);
// GameController collects the active ones when the level scene has loaded.
//
//   { "name": "Spawn-1", "position": [8, 0, 8], "components": [{"type": "SpawnPoint"}] }
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace game {

class SpawnPoint : public engine::ComponentOf<SpawnPoint> {
public:
    /// World position of the marker.
    glm::vec3 position() const;
};

}  // namespace game
