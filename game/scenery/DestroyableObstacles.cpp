/*
 * Turns a horn contact into the break-up of an obstacle. A contact that passes HornStrike gives a
 * point of origin, and DestroyObstacle disables the outer collider, then hands that point to the
 * pieces. Both rely on references gathered once, by OnStart or by the first break, whichever comes
 * sooner.
 */
#include "game/scenery/DestroyableObstacles.h"

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "game/scenery/DestroyablePart.h"
#include "game/scenery/HornStrike.h"

namespace game {

void DestroyableObstacles::OnStart() { LookUp(); }

void DestroyableObstacles::LookUp() {
    if (_lookedUp) return;
    // Set before the search, so an obstacle lacking a collider or pieces is warned about once and
    // not searched again.
    _lookedUp = true;
    _collider = GetComponent<engine::Collider>();
    std::vector<DestroyablePart*> parts;
    sceneObject().GetComponentsInChildren<DestroyablePart>(parts);
    _parts.assign(parts.begin(), parts.end());
    if (!_collider)
        engine::Log::Warning(engine::LogTag::Scenery, "obstacle '{}' has no Collider of its own", sceneObject().Path());
    if (_parts.empty())
        engine::Log::Warning(engine::LogTag::Scenery, "obstacle '{}' has no DestroyablePart pieces",
                             sceneObject().Path());
}

void DestroyableObstacles::OnContactBegin(const engine::Contact& contact) {
    if (!HornStrike::IsHornStrike(contact)) return;
    // The sheep's body position at the strike; a horn collider without a body is its own point.
    const glm::vec3 from = contact.otherBody ? contact.otherBody->Position()
                                             : contact.otherCollider->transform().Position();
    DestroyObstacle(from);
}

void DestroyableObstacles::DestroyObstacle(const glm::vec3& position) {
    LookUp();
    // Left enabled, this shape would go on blocking the sheep after the pieces had flown.
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    for (const auto& part : _parts)
        if (DestroyablePart* p = part.Get()) p->Explode(position);
}

}  // namespace game
