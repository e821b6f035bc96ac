#pragma once
// PoolObject: the marker the objects pool adds to every copy it makes. Users read it
// to learn where a copy belongs; only ObjectsPool writes it.
//
//   if (auto* marker = object.GetComponent<PoolObject>(); marker && !marker->inPool) ...
#include "engine/core/Component.h"

#include <cstdint>

namespace base_module {

class PoolObject : public engine::ComponentOf<PoolObject> {
public:
    std::int32_t poolId = 0;  ///< the pool id the copy belongs to
    bool inPool = false;      ///< true while the copy waits in its pool
};

}  // namespace base_module
