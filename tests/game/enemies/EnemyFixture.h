#pragma once
// EnemyFixture: the player's test arena with a navmesh (its ground walkable, its walls
// and spike wall obstacles) and an object pool holding every enemy kind and the needle,
// as GameScene authors them. Spawn hands out an initialised enemy like the match does.
//
//   EnemyFixture f;
//   f.Start({0, 0, -3});                               // the sheep
//   Enemy* wolf = f.Spawn(ObjectsType::Wolf, {0, 0, 1});
//   f.StrikeFrom(*wolf, 4.0f);                          // a full dash along +z into it
#include "base_module/pool/ObjectsPool.h"
#include "game/data/ObjectsType.h"
#include "game/enemies/Enemy.h"
#include "tests/game/player/ArenaFixture.h"

namespace game::testing {

class EnemyFixture : public ArenaFixture {
public:
    /// `withNeedles` false: no pool for the needle kind.
    explicit EnemyFixture(bool withNeedles = true);

    /// An enemy of `kind` from the pool at `position`, initialised with the sheep.
    Enemy* Spawn(ObjectsType kind, const glm::vec3& position);
    /// Places the sheep `distance` metres on the -z side of `enemy` and dashes it at
    /// full deflection along +z; runs until the enemy was struck (or 3 s passed).
    void StrikeFrom(const Enemy& enemy, float distance);
    /// Starts the sheep 4 m south of the origin, spawns `kind` at the origin and strikes it
    /// from 3 m; the caller checks the outcome.
    Enemy* SpawnAndStrike(ObjectsType kind);
    std::size_t Waiting(ObjectsType kind) const { return pool->WaitingCount(static_cast<std::int32_t>(kind)); }
    /// Runs frames for `seconds` of game time (at the current time scale).
    void Seconds(float seconds);

    base_module::ObjectsPool* pool = nullptr;
};

}  // namespace game::testing
