#pragma once
// CameraFollower: keeps its object at the offset it had from a target when the target
// was set, moving at once (no smoothing); frozen axes keep their own coordinate.
//
//   { "type": "CameraFollower", "followTarget": "Sheep", "freezeY": true }
//   follower->SetFollowTarget(&sheep.transform());   // records the new offset
//   follower->follow = false;                        // the victory orbit takes over
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace base_module {

class CameraFollower : public engine::ComponentOf<CameraFollower> {
public:
    // Authored.
    engine::Ref<engine::Transform> followTarget;  ///< changed only through SetFollowTarget
    bool follow = true;
    bool freezeX = false;
    bool freezeY = false;
    bool freezeZ = false;

    /// A target records offset = its position minus ours; null keeps the old offset
    /// and leaves nothing to follow.
    void SetFollowTarget(engine::Transform* target);
    const glm::vec3& Offset() const { return _offset; }

    void OnCreate() override;
    void OnUpdate() override;
    void HashState(engine::StateHasher& hasher) const override;

private:
    glm::vec3 _offset{0.0f};
};

}  // namespace base_module
