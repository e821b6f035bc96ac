/*
 * Repairs and checks authored level counts, and sums them. The two Mend functions raise negative
 * numbers to 0 and note it, while the two Check functions refuse what is too large.
 */
#include "game/data/LevelData.h"

#include "base_module/extensions/SaturatingInt.h"

#include <fmt/format.h>

namespace game {

namespace {

engine::FieldCheck InBounds(std::int32_t value, const char* name) {
    // Tests the upper bound alone; negative values are ZeroIfNegative's concern. 10000 passes and
    // 10001 fails.
    if (value <= kMaxAuthoredCount) return {};
    return engine::Failure(
        engine::FieldFault{name, fmt::format("{} {} is outside 0 to {}", name, value, kMaxAuthoredCount)});
}

// A count below 0 releases none, as 0 does: the level still plays, the author is told.
void ZeroIfNegative(std::int32_t& value, const char* name, std::vector<engine::FieldFault>& notes) {
    if (value >= 0) return;
    // Noted before the value is overwritten, so the message shows the authored number.
    notes.push_back({name, fmt::format("{} {} is below 0; read as 0", name, value)});
    value = 0;
}

}  // namespace

void AnimalsSpawn::MendAuthored(AnimalsSpawn& spawn, std::vector<engine::FieldFault>& notes) {
    ZeroIfNegative(spawn.count, "count", notes);
}

engine::FieldCheck AnimalsSpawn::CheckAuthored(const AnimalsSpawn& spawn) { return InBounds(spawn.count, "count"); }

void LevelData::MendAuthored(LevelData& level, std::vector<engine::FieldFault>& notes) {
    ZeroIfNegative(level.maxAnimalsAtOnce, "maxAnimalsAtOnce", notes);
}

std::int32_t LevelData::MaxEnemiesCount() const {
    std::int32_t total = 0;
    for (const AnimalsSpawn& spawn : animalSpawns) total = base_module::SaturatingAdd(total, spawn.count);
    return total;
}

engine::FieldCheck LevelData::CheckAuthored(const LevelData& level) {
    if (engine::FieldCheck limit = InBounds(level.maxAnimalsAtOnce, "maxAnimalsAtOnce"); !limit) return limit;
    // Entries that pass one by one can still fail together: 6000 and 6000 make 12000. The
    // saturating sum matters here, because a wrapped total could turn negative and slip under the
    // limit.
    if (level.MaxEnemiesCount() <= kMaxAuthoredCount) return {};
    return engine::Failure(
        engine::FieldFault{"animalSpawns", fmt::format("the counts add up to {}; a level releases at most {}",
                                                       level.MaxEnemiesCount(), kMaxAuthoredCount)});
}

}  // namespace game
