#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <algorithm>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& edges) {
    size = edges;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) {
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        ReportInvalid("size", fmt::format("edges must be 0 or more, got ({}, {}, {}); using their lengths", size.x,
                                          size.y, size.z));
        size = glm::abs(size);
    }
    // Bullet keeps its collision margin inside the box: a very thin box gets a thinner margin.
    const glm::vec3 half = glm::max(size * scale * 0.5f, glm::vec3(0.001f));
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    shape->setMargin(std::min(shape->getMargin(), std::min({half.x, half.y, half.z})));
    return shape;
}

}  // namespace engine
