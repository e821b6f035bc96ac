#include "game/data/Levels.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

LevelData Levels::GetLevel(std::int32_t levelNumber) const {
    for (const LevelData& level : levelsData)
        if (level.number == levelNumber) return level;
    if (levelsData.empty()) {
        engine::Log::Error("game", "Levels: the level table is empty; no level to play");
        return {};
    }
    return levelsData[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(levelsData.size())))];
}

}  // namespace game
