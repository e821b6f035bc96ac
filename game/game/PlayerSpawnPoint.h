#pragma once
// PlayerSpawnPoint: the marker of a level scene where the sheep starts (one per level;
// without one the sheep starts at the origin).
//
//   { "name": "PlayerStart", "position": [0, 0, -6], "components": [{"type": "PlayerSpawnPoint"}] }
#include "engine/core/Component.h"

namespace game {

class PlayerSpawnPoint : public engine::ComponentOf<PlayerSpawnPoint> {};

}  // namespace game
