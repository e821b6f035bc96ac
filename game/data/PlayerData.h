#pragma once
// PlayerData: the sheep's tuning values, a data asset ("data/PlayerData"):
//
//   { "type": "PlayerData", "lives": 10, "force": 2500, "stunDuration": 1.5, ... }
//   std::shared_ptr<const PlayerData> playerData;   // a PlayerController field
//
// The shipped values and the reasons for them are in assets/data/README.md.
#include <cstdint>

namespace game {

struct PlayerData {
    std::int32_t lives = 10;    ///< lives at the start of a level and the ceiling for hearts
    float moveDistance = 0.0f;  ///< carried by the asset; nothing reads it
    float moveSpeed = 0.0f;     ///< carried by the asset; nothing reads it
    float force = 0.0f;         ///< newtons of the dash at full stick deflection (acts one physics step)
    float stunDuration = 0.0f;  ///< game seconds a hard wall hit stuns the sheep
};

}  // namespace game
