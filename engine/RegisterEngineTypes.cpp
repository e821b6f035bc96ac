/*
 * Calls the registration function of five engine modules in a fixed order, physics first and ui
 * last, and keeps no state of its own.
 */
#include "engine/RegisterEngineTypes.h"

#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/navigation/RegisterNavigationTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterAnimationTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
}

}  // namespace engine
