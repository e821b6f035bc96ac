#pragma once
// LevelData: one level of the table: its number, how many released enemies may be alive
// at once, and how many of each kind it releases in total (one entry per kind, in the
// order the spawner draws from).
//
//   LevelData level = levels->GetLevel(3);            // a copy
//   int total = level.MaxEnemiesCount();
#include "game/game/ObjectsType.h"

#include <cstdint>
#include <vector>

namespace game {

struct AnimalsSpawn {
    ObjectsType type = ObjectsType::Wolf;
    std::int32_t count = 0;  ///< released in total; 0 or less releases none

    void DecreaseCount() { --count; }
};

struct LevelData {
    std::int32_t number = 0;  ///< key in the table and the N of its scene "Level-N"; never 0
    std::int32_t maxAnimalsAtOnce = 0;
    /// The release plan; copied with the record (nothing writes into the table).
    std::vector<AnimalsSpawn> animalSpawns;

    /// The sum of the counts: every enemy the level releases.
    std::int32_t MaxEnemiesCount() const;
};

}  // namespace game
