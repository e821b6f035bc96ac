/*
 * Builds Bullet's sphere from the authored radius and the object's scale, and signals a shape
 * change when code sets a new radius.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float metres) {
    radius = metres;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) {
    if (radius < 0.0f) {
        ReportInvalid("radius", fmt::format("must be 0 or more, got {}; using {}", radius, -radius));
        radius = -radius;
    }
    // Radius 0.5 with scale (1, 2, 3) gives 1.5; the 0.001 floor keeps a zero radius from making
    // an empty sphere.
    return std::make_unique<btSphereShape>(std::max(radius * std::max({scale.x, scale.y, scale.z}), 0.001f));
}

}  // namespace engine
