/*
 * Fits the arrow to a dash length: the head is placed first, then the shaft fills the gap from
 * `start` to it.
 */
#include "game/player/AimArrow.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace game {

void AimArrow::SetLength(float metres) {
    _length = std::clamp(metres, 0.0f, maxLength);
    const float headCentre = _length - tipReach;
    if (engine::Transform* h = head.Get()) {
        const glm::vec3 p = h->LocalPosition();
        h->SetLocalPosition({p.x, p.y, headCentre});
    }
    if (engine::Transform* s = shaft.Get()) {
        // A dash too short to clear the sheep's head shows the arrow head alone.
        const float shaftLength = std::max(headCentre - start, 0.0f);
        const glm::vec3 scale = s->LocalScale();
        s->SetLocalScale({scale.x, scale.y, shaftLength});
        const glm::vec3 p = s->LocalPosition();
        // Scaling grows the box about its centre, hence the half-length shift: at length 3 with
        // the defaults, the head centre is 2.58 and the shaft 1.98 long, centred at 1.59.
        s->SetLocalPosition({p.x, p.y, start + 0.5f * shaftLength});
    }
}

glm::vec3 AimArrow::TipPosition() const { return transform().Position() + transform().Forward() * _length; }

}  // namespace game
