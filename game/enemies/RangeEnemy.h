#pragma once
// RangeEnemy: an enemy that shoots instead of biting. At the hit frame of its attack it
// takes a projectile of pool id projectileType from the pool at shootPosition (keep
// that point outside the enemy's own collider, or the needle ends in its shooter) and
// launches it at the sheep with the kind's damage.
//
//   {"type": "RangeEnemy", "enemyData": "data/enemies/Headgehog",
//    "shootPosition": "Headgehog/ShootPosition", "projectileType": "HeadgehogNeedle"}
#include "engine/core/Object.h"
#include "game/data/ObjectsType.h"
#include "game/enemies/Enemy.h"

namespace engine {
class Transform;
}

namespace game {

class RangeEnemy : public engine::ComponentOf<RangeEnemy, Enemy> {
protected:
    void Attack() override;

private:
    friend void RegisterEnemyTypes();

    engine::Ref<engine::Transform> shootPosition;               ///< authored
    ObjectsType projectileType = ObjectsType::HeadgehogNeedle;  ///< authored: the pool id fired
};

}  // namespace game
