#pragma once
// ObjectsType: the pooled kinds. As integers they are the pool ids of ObjectsPool; the
// level table uses them as enemy kinds, ranged enemies as their projectile kind.
//
//   pool->SpawnObject<Enemy>(static_cast<std::int32_t>(ObjectsType::Wolf), at, {0, 0, 0});
//
// GameController re-exports it as GameController::ObjectsType.
#include <cstdint>

namespace game {

enum class ObjectsType : std::int32_t { Wolf = 0, Fox = 1, Headgehog = 2, HeadgehogNeedle = 3, Bear = 4 };

/// "Wolf", "Fox"...; "?" for a value outside the enumeration.
const char* ObjectsTypeName(ObjectsType type);

}  // namespace game
