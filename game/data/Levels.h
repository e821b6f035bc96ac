#pragma once
// Levels: the level table, a data asset ("data/Levels"):
//
//   { "type": "Levels", "levelsData": [ {"number": 1, "maxAnimalsAtOnce": 2,
//       "animalSpawns": [{"type": "Wolf", "count": 3}]} ] }
//   LevelData level = levels->GetLevel(userData.CurrentLevel());
//
// A number the table lacks is served by a level drawn at random (one draw of the
// engine's generator), so level numbers can grow without end.
#include "game/data/LevelData.h"

#include <vector>

namespace game {

struct Levels {
    std::vector<LevelData> levelsData;  ///< in authored order; the first of a number wins

    /// A copy of the first level numbered `levelNumber`, else of a random one; an empty
    /// table (a broken asset) logs an error and gives a level numbered 0.
    LevelData GetLevel(std::int32_t levelNumber) const;
};

}  // namespace game
