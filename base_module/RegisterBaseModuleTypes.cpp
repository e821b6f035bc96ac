/*
 * Registers the engine's types first and then the shared module's, group by group, so that one
 * call at start-up prepares the type registry for scene and template files that use either.
 */
#include "base_module/RegisterBaseModuleTypes.h"

#include "base_module/camera/RegisterCameraTypes.h"
#include "base_module/extensions/RegisterExtensionTypes.h"
#include "base_module/localization/RegisterLocalizationTypes.h"
#include "base_module/pool/RegisterPoolTypes.h"
#include "base_module/tools/RegisterWidgetTypes.h"
#include "base_module/windows/RegisterWindowsTypes.h"
#include "engine/RegisterEngineTypes.h"

namespace base_module {

void RegisterBaseModuleTypes() {
    engine::RegisterEngineTypes();
    RegisterWindowsTypes();
    RegisterPoolTypes();
    RegisterCameraTypes();
    RegisterExtensionTypes();
    RegisterLocalizationTypes();
    RegisterWidgetTypes();
}

}  // namespace base_module
