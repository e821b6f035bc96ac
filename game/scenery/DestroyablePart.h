#pragma once
// DestroyablePart: one piece of a breakable obstacle. The piece has its own Body
// (kinematic while the obstacle is whole) and Collider; Explode throws it away from a
// point, and 3 s of game time later it freezes where it lies as a trigger volume, still
// drawn but blocking nothing.
//
//   {"name": "Piece-1", "components": [{"type": "Body", "isKinematic": true, "mass": 0.5},
//                                      {"type": "BoxCollider"}, {"type": "DestroyablePart"}]}
//   part.Explode(sheepPosition);   // DestroyableObstacles calls it on a horn strike
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class Body;
class Collider;
}  // namespace engine

namespace game {

class DestroyablePart : public engine::ComponentOf<DestroyablePart> {
public:
    static constexpr float kExplosionForce = 300.0f;  ///< newtons at the centre, for one step
    static constexpr float kExplosionRadius = 20.0f;  ///< metres; no push beyond it
    static constexpr float kUpwardsModifier = 1.0f;   ///< metres the centre is lowered: a lift
    static constexpr float kSettleSeconds = 3.0f;     ///< game seconds until the piece freezes

    void OnStart() override;

    /// Releases the piece and pushes it away from `position` (world metres).
    void Explode(const glm::vec3& position);

private:
    engine::Routine Deactivate();
    /// Explode may come before the first frame (same-frame strike): look up then too.
    void LookUp();

    engine::Ref<engine::Body> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    engine::RoutineHandle _settling;
    bool _lookedUp = false;
};

}  // namespace game
