/*
 * Describes the two camera components to the engine's global type registry, tying the type and
 * field names written in files to classes and their members.
 */
#include "base_module/camera/RegisterCameraTypes.h"

#include "base_module/camera/CameraFollower.h"
#include "base_module/camera/CameraFraming.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace base_module {

void RegisterCameraTypes() {
    engine::TypeRegistry::Global()
        .Component<CameraFollower>("CameraFollower")
        .Field("followTarget", &CameraFollower::followTarget)
        .Field("follow", &CameraFollower::follow)
        .Field("freezeX", &CameraFollower::freezeX)
        .Field("freezeY", &CameraFollower::freezeY)
        .Field("freezeZ", &CameraFollower::freezeZ);
    // The strings are the file format: a member can be renamed freely, but changing a string
    // breaks files that use it. A new authored field must be added here before files can set it.
    engine::TypeRegistry::Global()
        .Component<CameraFraming>("CameraFraming")
        .Field("margin", &CameraFraming::margin)
        .Field("height", &CameraFraming::height)
        .Field("hud", &CameraFraming::hud)
        .Field("hudTop", &CameraFraming::hudTop)
        .Field("fit", &CameraFraming::fit);
}

}  // namespace base_module
