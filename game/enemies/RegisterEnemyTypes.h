#pragma once
// RegisterEnemyTypes: makes the enemies authorable: EnemyData, Enemy, Bear, RangeEnemy
// and EnemyAttackHandler. Call once at start-up after the engine's Register...Types()
// and game::RegisterMatchTypes() (which registers GameController.ObjectsType, the type
// of RangeEnemy's projectileType); repeating it is harmless.
//
//   game::RegisterEnemyTypes();
//   // {"type": "Enemy", "enemyData": "data/enemies/Wolf", "animator": "Wolf/Model"}
namespace game {

void RegisterEnemyTypes();

}  // namespace game
