#pragma once
// RegisterBaseModuleTypes: makes the shared module's components and records (pool,
// windows, localization, extensions, widgets, camera follower) authorable in scene and
// template files, with the engine's own. Call once at start-up; repeating it is harmless.
//
//   base_module::RegisterBaseModuleTypes();
//   // { "type": "ObjectsPool", "Pools": [{ "id": 0, "template": "templates/Wolf", "size": 3 }] }
namespace base_module {
void RegisterBaseModuleTypes();
}  // namespace base_module
