#pragma once
// RegisterCameraTypes: makes CameraFollower and CameraFraming loadable from scene and
// template files, with their authored fields. Called once by RegisterBaseModuleTypes.
//
//   base_module::RegisterCameraTypes();
//   // { "type": "CameraFraming", "margin": 1.5 } now loads

namespace base_module {

void RegisterCameraTypes();

}  // namespace base_module
