#pragma once
// EnemyData: one enemy kind's tuning values, a data asset shared by every copy.
//
//   // assets/data/enemies/Wolf.json
//   {"type": "EnemyData", "id": 0, "moveSpeed": 3, "attackRange": 1.6, "damage": 1, "attackSpeed": 1}
//   // on the template: {"type": "Enemy", "enemyData": "data/enemies/Wolf", ...}
#include <cstdint>

namespace game {

struct EnemyData {
    std::int32_t id = 0;       ///< carried by the asset; nothing reads it
    float moveSpeed = 3.0f;    ///< metres per second, the agent's speed
    float attackRange = 1.5f;  ///< metres: greatest distance an attack starts from
    std::int32_t damage = 1;   ///< lives one attack (or one projectile) takes
    float attackSpeed = 1.0f;  ///< the animator's "attack_speed": multiplies the attack clip's pace
};

}  // namespace game
