#include "game/enemies/RangeEnemy.h"

#include "base_module/pool/ObjectsPool.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/data/EnemyData.h"
#include "game/player/PlayerController.h"
#include "game/projectiles/Projectile.h"

namespace game {

void RangeEnemy::Attack() {
    if (!IsAlive()) return;
    PlayerController* sheep = player.Get();
    engine::Transform* muzzle = shootPosition.Get();
    base_module::ObjectsPool* pool = base_module::ObjectsPool::Current();
    if (!sheep || !pool) return;
    if (!muzzle) {
        engine::Log::Error(engine::LogTag::Enemies, "'{}': field 'shootPosition' is not set; nothing is fired",
                           sceneObject().Path());
        return;
    }
    // No pool for the kind: the pool logs it and hands out nothing; the enemy carries on.
    Projectile* projectile =
        pool->SpawnObject<Projectile>(static_cast<std::int32_t>(projectileType), muzzle->Position(), {0, 0, 0});
    if (projectile) projectile->Initialize(&sheep->transform(), Data().damage);
}

}  // namespace game
