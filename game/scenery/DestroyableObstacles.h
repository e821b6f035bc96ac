#pragma once
// DestroyableObstacles: a breakable obstacle. Its own Collider is the solid shape of the
// whole obstacle; the DestroyablePart pieces below it are kinematic until a horn strike
// disables that collider and throws every piece away from the sheep's body.
//
//   {"name": "Crate", "components": [{"type": "BoxCollider"}, {"type": "DestroyableObstacles"}],
//    "children": [ ...pieces with Body (kinematic), Collider, DestroyablePart... ]}
//   obstacle.DestroyObstacle(from);   // as if struck from `from`
//
// Once broken it stays broken; only a fresh load of the level brings it back.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class DestroyablePart;

class DestroyableObstacles : public engine::ComponentOf<DestroyableObstacles> {
public:
    void OnStart() override;
    void OnContactBegin(const engine::Contact& contact) override;

    /// Disables the obstacle's collider and explodes every piece from `position` (world metres).
    void DestroyObstacle(const glm::vec3& position);

private:
    /// A strike may arrive before the first frame's look-up: look up then too.
    void LookUp();

    engine::Ref<engine::Collider> _collider;
    std::vector<engine::Ref<DestroyablePart>> _parts;
    bool _lookedUp = false;
};

}  // namespace game
