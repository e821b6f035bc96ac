/*
 * Validates authored level numbers and sums a level's release plan. A failed check leaves the
 * offending field's name and a readable message in the caller's strings; a passed one leaves both
 * untouched.
 */
#include "game/data/LevelData.h"

#include "base_module/extensions/SaturatingInt.h"

#include <fmt/format.h>

namespace game {

namespace {

bool InBounds(std::int32_t value, const char* name, std::string& field, std::string& message) {
    if (value >= 0 && value <= kMaxAuthoredCount) return true;
    field = name;
    message = fmt::format("{} {} is outside 0 to {}", name, value, kMaxAuthoredCount);
    return false;
}

}  // namespace

bool AnimalsSpawn::CheckAuthored(const AnimalsSpawn& spawn, std::string& field, std::string& message) {
    return InBounds(spawn.count, "count", field, message);
}

std::int32_t LevelData::MaxEnemiesCount() const {
    std::int32_t total = 0;
    // Saturating matters for CheckAuthored: a wrapped sum could turn negative and slip under the
    // ceiling.
    for (const AnimalsSpawn& spawn : animalSpawns) total = base_module::SaturatingAdd(total, spawn.count);
    return total;
}

bool LevelData::CheckAuthored(const LevelData& level, std::string& field, std::string& message) {
    if (!InBounds(level.maxAnimalsAtOnce, "maxAnimalsAtOnce", field, message)) return false;
    // Entries that pass one by one can still fail together: counts of 6000 and 5000 make 11000,
    // above the 10000 allowed.
    if (level.MaxEnemiesCount() <= kMaxAuthoredCount) return true;
    field = "animalSpawns";
    message = fmt::format("the counts add up to {}; a level releases at most {}", level.MaxEnemiesCount(),
                          kMaxAuthoredCount);
    return false;
}

}  // namespace game
