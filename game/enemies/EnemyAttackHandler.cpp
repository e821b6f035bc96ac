/*
 * Binds two named animation events to handlers that forward to the Enemy looked up once at
 * creation; both handlers do nothing when that reference is empty.
 */
#include "game/enemies/EnemyAttackHandler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/Enemy.h"

namespace game {

EnemyAttackHandler::EnemyAttackHandler() {
    Operation("Attack", &EnemyAttackHandler::Attack);
    Operation("EndAttack", &EnemyAttackHandler::EndAttack);
}

void EnemyAttackHandler::OnCreate() {
    _enemy = sceneObject().GetComponentInParent<Enemy>(true);
    if (!_enemy)
        engine::Log::Warning(engine::LogTag::Enemies, "'{}': EnemyAttackHandler finds no Enemy on its object or above",
                             sceneObject().Path());
}

void EnemyAttackHandler::Attack() {
    if (Enemy* enemy = _enemy.Get()) enemy->AttackPlayer();
}

void EnemyAttackHandler::EndAttack() {
    // There is no IsAlive check here, so the flag falls for a dying enemy too.
    if (Enemy* enemy = _enemy.Get()) enemy->isAttack = false;
}

}  // namespace game
