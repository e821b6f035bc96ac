#include "app/RegisterTypes.h"

#include "base_module/windows/WindowsTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "statistics/Statistic.h"

namespace app {

void RegisterTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    base_module::RegisterWindowsTypes();
    statistics::RegisterStatisticsTypes();
}

}  // namespace app
