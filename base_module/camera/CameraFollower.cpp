/*
 * Moves an object along with its target by subtracting, on each update, an offset measured when
 * the target was set.
 */
#include "base_module/camera/CameraFollower.h"

#include "engine/core/StateHasher.h"
#include "engine/core/Transform.h"

namespace base_module {

void CameraFollower::SetFollowTarget(engine::Transform* target) {
    // With the target at x = 5 and this object at x = 2 the offset is 3, so a target at 9 later
    // puts this object at 6.
    if (target) _offset = target->Position() - transform().Position();
    followTarget = target;
}

// An authored target has no offset yet; passing it through the setter measures one.
void CameraFollower::OnCreate() { SetFollowTarget(followTarget.Get()); }

void CameraFollower::OnUpdate() {
    engine::Transform* target = followTarget.Get();
    if (!target || !follow) return;
    const glm::vec3 own = transform().Position();
    glm::vec3 wanted = target->Position() - _offset;
    if (freezeX) wanted.x = own.x;
    if (freezeY) wanted.y = own.y;
    if (freezeZ) wanted.z = own.z;
    transform().SetPosition(wanted);
}

void CameraFollower::HashState(engine::StateHasher& hasher) const {
    hasher.Add(_offset);
    hasher.Add(static_cast<std::int64_t>(follow));
}

}  // namespace base_module
