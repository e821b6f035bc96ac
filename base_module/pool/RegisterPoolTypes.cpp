/*
 * Registers the pool types and their fields with the global type registry under their authored
 * names, where objectTemplate is called "template"; the Pool struct comes first, ahead of the
 * component whose Pools field lists it.
 */
#include "base_module/pool/RegisterPoolTypes.h"

#include "base_module/pool/ObjectsPool.h"
#include "base_module/pool/PoolObject.h"
#include "engine/assets/TypeRegistry.h"

namespace base_module {

void RegisterPoolTypes() {
    auto& r = engine::TypeRegistry::Global();
    r.Struct<ObjectsPool::Pool>("ObjectsPool.Pool")
        .Field("id", &ObjectsPool::Pool::id)
        .Field("template", &ObjectsPool::Pool::objectTemplate)
        .Field("size", &ObjectsPool::Pool::size);
    r.Component<ObjectsPool>("ObjectsPool").Field("Pools", &ObjectsPool::Pools);
    r.Component<PoolObject>("PoolObject").Field("poolId", &PoolObject::poolId).Field("inPool", &PoolObject::inPool);
}

}  // namespace base_module
