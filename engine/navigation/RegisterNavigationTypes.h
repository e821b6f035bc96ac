#pragma once
// Registers the authored fields of the navigation components (NavAgent, NavMeshSource)
// and their enums with TypeRegistry::Global(), so scene files and templates can set
// them. Call once at start-up, before scenes load; calling again is harmless.
//
//   engine::RegisterNavigationTypes();

namespace engine {

void RegisterNavigationTypes();

}  // namespace engine
