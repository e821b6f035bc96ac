/*
 * Scales a capsule's authored radius and tip-to-tip height into a Bullet capsule along the chosen
 * local axis. SetSize stores the numbers and marks the shape dirty; BuildShape, run later through
 * EnsureShape, corrects negative sizes in the fields themselves, so a rebuild does not report them
 * again.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <algorithm>

namespace engine {

void CapsuleCollider::SetSize(float capRadius, float tipToTip) {
    radius = capRadius;
    height = tipToTip;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) {
    for (auto [field, value] : {std::pair<const char*, float*>{"radius", &radius}, {"height", &height}})
        if (*value < 0.0f) {
            ReportInvalid(field, fmt::format("must be 0 or more, got {}; using {}", *value, -*value));
            *value = -*value;
        }
    const int axis = static_cast<int>(direction);
    const float along = scale[axis];
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // With radius 0.5, height 2 and scale 1 the straight part is 1; a height below 2r clamps it to
    // 0, which leaves a sphere.
    const float r = std::max(radius * across, 0.001f);
    // Bullet's capsule height is the straight part between the caps.
    const float straight = std::max(height * along - 2.0f * r, 0.0f);
    switch (direction) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, straight);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
        case CapsuleDirection::Y: break;
    }
    return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
