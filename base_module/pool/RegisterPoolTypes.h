#pragma once
// RegisterPoolTypes: the pool's authored types (ObjectsPool and its pools, PoolObject).
// Part of base_module::RegisterBaseModuleTypes().
namespace base_module {
void RegisterPoolTypes();
}  // namespace base_module
