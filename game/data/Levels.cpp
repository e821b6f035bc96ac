/*
 * Looks a level up by number, falling back to a random entry.
 */
#include "game/data/Levels.h"

#include "engine/core/Log.h"
#include "base_module/extensions/Extensions.h"

namespace game {

LevelData Levels::GetLevel(std::int32_t levelNumber) const {
    for (const LevelData& level : levelsData)
        if (level.number == levelNumber) return level;
    // Has to precede the random draw, which would have no entry to pick from.
    if (levelsData.empty()) {
        engine::Log::Error(engine::LogTag::Data, "Levels: the level table is empty; no level to play");
        return {};
    }
    return base_module::Extensions::Random(levelsData);
}

}  // namespace game
