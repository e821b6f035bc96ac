#include "game/data/LevelData.h"

namespace game {

std::int32_t LevelData::MaxEnemiesCount() const {
    std::int32_t total = 0;
    for (const AnimalsSpawn& spawn : animalSpawns) total += spawn.count;
    return total;
}

}  // namespace game
