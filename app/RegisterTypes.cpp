/*
 * Calls the registration function of each module in turn: the engine's first, then those of
 * base_module and statistics, and the game's last. It has to run before a scene is loaded, because
 * scene files name the registered types; BakeNavMesh, for one, loads a scene and relies on this
 * having been done.
 */
#include "app/RegisterTypes.h"

#include "base_module/BaseModuleTypes.h"
#include "base_module/camera/CameraFollower.h"
#include "base_module/extensions/ExtensionTypes.h"
#include "base_module/localization/LocalizationTypes.h"
#include "base_module/tools/WidgetTypes.h"
#include "base_module/windows/WindowsTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/game/MatchTypes.h"
#include "game/scenery/SceneryTypes.h"
#include "game/windows/RegisterWindowTypes.h"
#include "statistics/Statistic.h"

namespace app {

// A new module with authored types needs its call here, or scene files cannot name those types.
void RegisterTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    base_module::RegisterWindowsTypes();
    statistics::RegisterStatisticsTypes();
    base_module::RegisterBaseModuleTypes();
    base_module::RegisterCameraTypes();
    base_module::RegisterExtensionTypes();
    base_module::RegisterLocalizationTypes();
    base_module::RegisterWidgetTypes();
    game::RegisterGameTypes();
    game::RegisterMatchTypes();
    game::RegisterEnemyTypes();
    game::RegisterSceneryTypes();
    game::RegisterWindowTypes();
}

}  // namespace app
