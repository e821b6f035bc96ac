#pragma once
// Enemy: an animal that hunts the sheep. The match takes it from the pool at a spawn
// point and calls Initialize; it then walks toward the sheep on the navmesh, and when
// the sheep is within attackRange along a clear line on the mesh it stops, faces it and
// plays "attack". The animation's hit frame (event Attack, via EnemyAttackHandler)
// hurts the sheep if it is still in reach; EndAttack lets the next attack start. A horn
// strike (a contact with the collider tagged "Horns") kills it: thrown, "die", and back
// to the pool 3 game seconds later. The thrown body passes through everything but comes
// to rest at the height it died at, so a corpse never sinks out of the arena.
//
//   auto* wolf = ObjectsPool::Current()->SpawnObject<Enemy>(0, spawn, {0, 0, 0});
//   if (wolf) wolf->Initialize(player);
//   if (!wolf->IsAlive()) ...                 // false from the first moment of dying
//   wolf->Deactivate();                       // clearing the level: back to the pool now
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class Animator;
class Body;
class NavAgent;
class ParticleSystem;
}  // namespace engine

namespace game {

class PlayerController;
struct EnemyData;
void RegisterEnemyTypes();

class Enemy : public engine::ComponentOf<Enemy> {
public:
    /// Death throw: force (newtons, one physics step), radius (metres), lift (metres).
    static constexpr float kDeathForce = 800.0f;
    static constexpr float kDeathRadius = 20.0f;
    static constexpr float kDeathUpwards = 2.0f;
    /// Game seconds from death to the return to the pool.
    static constexpr float kRemovalDelay = 3.0f;

    /// Starts (or restarts, after the pool) the hunt for `player`.
    virtual void Initialize(PlayerController* player);
    /// Within attackRange (equal counts) and a straight walk on the mesh reaches the sheep.
    virtual bool CanAttack() const;
    /// The hit frame: hurts the sheep if it is still in reach.
    void AttackPlayer();
    /// Ends the enemy at once and hands it back to the pool.
    void Deactivate();
    /// Held: it hunts and stands in reach but starts no attack (the first match until
    /// the player's first dash). Kept across Initialize; the match sets it at each release.
    void HoldAttacks(bool held) { _attacksHeld = held; }

    bool IsAlive() const { return _isAlive; }
    const EnemyData& Data() const;

    /// True from the start of an attack animation until its EndAttack.
    bool isAttack = false;

    void OnCreate() override;
    /// Alive: Step(); dying: keeps the thrown body from falling below the ground.
    void OnUpdate() final;
    void OnContactBegin(const engine::Contact& contact) override;
    void HashState(engine::StateHasher& hasher) const override;

protected:
    /// The per-frame decision of a living enemy: chase, or face the sheep and attack.
    virtual void Step();
    /// Hurts the sheep: damage lives, pushed along this enemy's facing.
    virtual void Attack();
    /// A horn strike while alive.
    virtual void TakeDamage();
    virtual void Die();

    std::shared_ptr<const EnemyData> enemyData;  ///< authored
    engine::Ref<engine::Animator> animator;      ///< authored; unset: the first one below
    engine::Ref<engine::NavAgent> navAgent;      ///< authored; unset: the one on this object
    /// authored, optional: a puff played where the enemy appears, so the player sees
    /// where it came from (simulated in world space, it stays at the marker).
    engine::Ref<engine::ParticleSystem> spawnParticles;
    engine::Ref<PlayerController> player;

private:
    friend void RegisterEnemyTypes();
    engine::Routine Removal();
    /// Brings a thrown body that has come down to the ground to rest there.
    void StopAtTheGround();

    engine::Ref<engine::Body> rigidbody;  ///< authored; unset: the one on this object
    bool _isAlive = false;
    bool _attacksHeld = false;   ///< HoldAttacks
    bool _isThrown = false;      ///< from the death throw until the body comes to rest
    float _groundHeight = 0.0f;  ///< world y where it died: the ground under the throw
    engine::RoutineHandle _removal;
};

}  // namespace game
