/*
 * Describes the enemy data, three enemy components and the animation relay to the global type
 * registry, tying authored names to C++ members. A generic lambda adds the base class's five
 * fields, and the derived types chain their own onto the builder it returns.
 */
#include "game/enemies/RegisterEnemyTypes.h"

#include "engine/animation/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/EnemyData.h"
#include "game/enemies/Bear.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAttackHandler.h"
#include "game/enemies/RangeEnemy.h"

namespace game {

void RegisterEnemyTypes() {
    auto& r = engine::TypeRegistry::Global();
    // Every enemy type carries the base fields under the same names.
    const auto enemyFields = [](auto builder) {
        // These members are protected or private; the pointers to them compile because Enemy
        // befriends this function. Friendship is not inherited, so RangeEnemy has to declare it
        // again for its own fields.
        builder.Field("enemyData", &Enemy::enemyData)
            .Field("animator", &Enemy::animator)
            .Field("rigidbody", &Enemy::rigidbody)
            .Field("navAgent", &Enemy::navAgent)
            .Field("spawnParticles", &Enemy::spawnParticles);
        return builder;
    };
    r.Struct<EnemyData>("EnemyData")
        .Field("id", &EnemyData::id)
        .Field("moveSpeed", &EnemyData::moveSpeed)
        .Field("attackRange", &EnemyData::attackRange)
        .Field("damage", &EnemyData::damage)
        .Field("attackSpeed", &EnemyData::attackSpeed);
    enemyFields(r.Component<Enemy>("Enemy"));
    enemyFields(r.Component<Bear>("Bear"))
        .Field("stunDuration", &Bear::stunDuration)
        .Field("stunParticles", &Bear::stunParticles);
    enemyFields(r.Component<RangeEnemy>("RangeEnemy"))
        .Field("shootPosition", &RangeEnemy::shootPosition)
        .Field("projectileType", &RangeEnemy::projectileType);
    r.Component<EnemyAttackHandler>("EnemyAttackHandler");
}

}  // namespace game
