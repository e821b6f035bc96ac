#include "game/projectiles/Projectile.h"

#include "base_module/pool/ObjectsPool.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/render/TrailRenderer.h"

namespace game {

void Projectile::OnCreate() { _rigidbody = GetComponent<engine::Body>(); }

void Projectile::Initialize(engine::Transform* target, std::int32_t damage) {
    if (target) transform().LookAt(target->Position());
    // Level flight whatever the heights: keep the heading, drop the pitch.
    glm::vec3 euler = transform().EulerAngles();
    euler.x = 0.0f;
    transform().SetEulerAngles(euler);
    _isMoving = true;
    _damage = damage;
    engine::Audio::Current()->PlayEffect("needle");
    if (engine::TrailRenderer* t = trail.Get()) {
        t->Clear();
        t->SetEnabled(true);
    }
}

void Projectile::OnPhysicsStep() {
    if (!_isMoving) return;
    engine::Body* body = _rigidbody.Get();
    if (!body) return;
    const glm::vec3 direction = glm::normalize(transform().Forward());
    body->MovePosition(transform().Position() + direction * speed * engine::Time::FixedDeltaTime());
}

void Projectile::OnTriggerEnter(engine::Collider&) { Stop(); }

void Projectile::OnContactBegin(const engine::Contact&) { Stop(); }

void Projectile::Stop() {
    // A trigger and a contact may both arrive in one step: the flight ends, and the
    // object goes back to the pool, only at the first.
    if (!_isMoving) return;
    _isMoving = false;
    if (engine::TrailRenderer* t = trail.Get()) t->SetEnabled(false);
    if (base_module::ObjectsPool* pool = base_module::ObjectsPool::Current()) pool->ReturnToPool(&sceneObject());
}

}  // namespace game
