/*
 * Tests the tag of the touching collider's own object; a contact without one is no strike.
 */
#include "game/scenery/HornStrike.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

namespace game {

bool HornStrike::IsHornStrike(const engine::Contact& contact) {
    return contact.otherCollider && contact.otherCollider->sceneObject().CompareTag(kTag);
}

}  // namespace game
