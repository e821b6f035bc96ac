#pragma once
// RegisterBaseModuleTypes: makes the shared module's components and records authorable
// in scene and template files. Call once at start-up, after the engine's own
// Register...Types() (repeating it is harmless).
//
//   base_module::RegisterBaseModuleTypes();
//   // { "type": "ObjectsPool", "Pools": [{ "id": 0, "template": "templates/Wolf", "size": 3 }] }
namespace base_module {

void RegisterBaseModuleTypes();

}  // namespace base_module
