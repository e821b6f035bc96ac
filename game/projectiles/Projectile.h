#pragma once
// Projectile: a pooled missile tagged "Projectile". It flies level and straight at
// `speed`, carries the damage of the enemy that fired it, and goes back to the pool at
// the first trigger volume or contact it meets.
//
//   auto* needle = ObjectsPool::Current()->SpawnObject<Projectile>(kind, muzzle, {0, 0, 0});
//   if (needle) needle->Initialize(&player.transform(), enemyData.damage);
//   // the sheep, on entering it: TakeDamage(&needle->transform(), needle->Damage());
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace engine {
class Body;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

void RegisterProjectileTypes();

class Projectile : public engine::ComponentOf<Projectile> {
public:
    /// Turns to face `target` (level), takes `damage` and starts flying.
    void Initialize(engine::Transform* target, std::int32_t damage);
    /// Lives the sheep loses when hit; set at launch.
    std::int32_t Damage() const { return _damage; }

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnContactBegin(const engine::Contact& contact) override;

private:
    friend void RegisterProjectileTypes();
    /// Ends the flight and hands the object back to the pool; nothing once ended.
    void Stop();

    float speed = 10.0f;                       ///< authored: world units per second
    engine::Ref<engine::TrailRenderer> trail;  ///< authored

    std::int32_t _damage = 0;
    engine::Ref<engine::Body> _rigidbody;
    bool _isMoving = false;
};

}  // namespace game
