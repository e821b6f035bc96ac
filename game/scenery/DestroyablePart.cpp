#include "game/scenery/DestroyablePart.h"

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace game {

void DestroyablePart::OnStart() { LookUp(); }

void DestroyablePart::LookUp() {
    if (_lookedUp) return;
    _lookedUp = true;
    _rigidbody = GetComponent<engine::Body>();
    _collider = GetComponent<engine::Collider>();
    if (!_rigidbody)
        engine::Log::Warning(engine::LogTag::Scenery, "piece '{}' has no Body; it cannot fly", sceneObject().Path());
    if (!_collider) engine::Log::Warning(engine::LogTag::Scenery, "piece '{}' has no Collider", sceneObject().Path());
}

void DestroyablePart::Explode(const glm::vec3& position) {
    LookUp();
    engine::Body* body = _rigidbody.Get();
    if (!body) return;
    // A piece thrown again after it froze would otherwise fall through the ground as a
    // trigger: it flies solid, and freezes 3 s after the latest push.
    if (engine::Collider* collider = _collider.Get()) collider->SetTrigger(false);
    body->SetKinematic(false);
    body->AddExplosionForce(kExplosionForce, position, kExplosionRadius, kUpwardsModifier, engine::ForceMode::Force);
    StopRoutine(_settling);
    _settling = StartRoutine(Deactivate());
}

engine::Routine DestroyablePart::Deactivate() {
    co_await engine::Seconds{kSettleSeconds};
    if (engine::Body* body = _rigidbody.Get()) body->SetKinematic(true);
    if (engine::Collider* collider = _collider.Get()) collider->SetTrigger(true);
}

}  // namespace game
