#include "game/RegisterGameTypes.h"

#include "game/enemies/RegisterEnemyTypes.h"
#include "game/game/RegisterMatchTypes.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/projectiles/RegisterProjectileTypes.h"
#include "game/scenery/RegisterSceneryTypes.h"
#include "game/sound/RegisterSoundTypes.h"
#include "game/tools/RegisterToolTypes.h"
#include "game/windows/RegisterWindowTypes.h"
#include "statistics/RegisterStatisticsTypes.h"

namespace game {

void RegisterGameTypes() {
    statistics::RegisterStatisticsTypes();
    RegisterMatchTypes();
    RegisterEnemyTypes();
    RegisterSceneryTypes();
    RegisterWindowTypes();
    RegisterSoundTypes();
    RegisterToolTypes();
    RegisterPlayerTypes();
    RegisterProjectileTypes();
}

}  // namespace game
