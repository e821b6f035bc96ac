/*
 * Fills the global type registry: statistics first, then the game's own folders, and last the
 * entry component, whose authored fields are bound by name to member pointers.
 */
#include "game/RegisterGameTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ApplicationController.h"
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

// The strings given to Component and Field are the keys that scene files use, so renaming one
// breaks the files that hold it. A newly authored member needs its own Field line.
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
    // The entry component is the top of game/ itself, above every folder it opens.
    engine::TypeRegistry::Global()
        .Component<ApplicationController>("ApplicationController")
        .Field("frameRate", &ApplicationController::frameRate)
        .Field("windowsManager", &ApplicationController::windowsManager);
}

}  // namespace game
