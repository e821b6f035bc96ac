#pragma once
// LevelData: one level of the table: its number, how many released enemies may be alive
// at once, and how many of each kind it releases in total (one entry per kind, in the
// order the spawner draws from).
//
//   LevelData level = levels->GetLevel(3);            // a copy
//   int total = level.MaxEnemiesCount();
//
// Authored counts are bounded: the loader reads a count or a limit below 0 as 0 (with a
// warning), and refuses one above kMaxAuthoredCount and a level that releases more than
// that in all.
#include "engine/assets/FieldFault.h"
#include "game/data/ObjectsType.h"

#include <cstdint>
#include <vector>

namespace game {

/// The most enemies a level may release in all (and so of one kind, and alive at once).
inline constexpr std::int32_t kMaxAuthoredCount = 10000;

struct AnimalsSpawn {
    ObjectsType type = ObjectsType::Wolf;
    std::int32_t count = 0;  ///< released in total; 0 or less releases none

    void DecreaseCount() { --count; }
    /// The loader's repair: a negative count reads as 0, noted.
    static void MendAuthored(AnimalsSpawn& spawn, std::vector<engine::FieldFault>& notes);
    /// The loader's check: the field and what is wrong.
    static engine::FieldCheck CheckAuthored(const AnimalsSpawn& spawn);
};

struct LevelData {
    std::int32_t number = 0;  ///< key in the table and the N of its scene "Level-N"; never 0
    std::int32_t maxAnimalsAtOnce = 0;
    /// The release plan; copied with the record (nothing writes into the table).
    std::vector<AnimalsSpawn> animalSpawns;

    /// The sum of the counts: every enemy the level releases (saturating, never wrapping).
    std::int32_t MaxEnemiesCount() const;
    /// The loader's repair: a negative maxAnimalsAtOnce reads as 0, noted.
    static void MendAuthored(LevelData& level, std::vector<engine::FieldFault>& notes);
    /// The loader's check: the field and what is wrong.
    static engine::FieldCheck CheckAuthored(const LevelData& level);
};

}  // namespace game
