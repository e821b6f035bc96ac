#pragma once
// RegisterPhysicsTypes: makes the physics components authorable in scene and template
// files. Call once at start-up, before loading scenes (repeating it is harmless).
//
//   engine::RegisterPhysicsTypes();
//   // { "type": "Body", "mass": 2, "constraints": ["FreezeRotationX", "FreezeRotationZ"] }
//   // { "type": "BoxCollider", "size": [1, 2, 1], "isTrigger": true }
//   // { "type": "PolygonCollider2D", "paths": [[[0, 0], [1, 0], [0, 1]]] }
#include "engine/assets/FieldCodecFwd.h"
#include "engine/physics/BodyConstraints.h"

namespace engine {

void RegisterPhysicsTypes();

/// Frozen axes: a flag name ("FreezeRotation"), a list of names, or the flags' integer.
template <>
struct FieldCodec<BodyConstraints> {
    static bool Read(const nlohmann::json& j, BodyConstraints& value, ReadContext& ctx);
};

}  // namespace engine
