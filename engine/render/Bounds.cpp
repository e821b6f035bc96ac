#include "engine/render/Bounds.h"

namespace engine {

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    const glm::vec3 lo = glm::min(min, max);
    const glm::vec3 hi = glm::max(min, max);
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Bounds::Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

void Bounds::Expand(float amount) { extents = glm::max(extents + glm::vec3(amount), glm::vec3(0.0f)); }

bool Bounds::Contains(const glm::vec3& point) const {
    const glm::vec3 lo = Min();
    const glm::vec3 hi = Max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // The centre moves with the full matrix; each half extent spreads over the axes
    // by the absolute values of the linear part (exact for boxes, no corner loop).
    const glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    for (int column = 0; column < 3; ++column) e += glm::abs(glm::vec3(matrix[column])) * extents[column];
    return {c, e};
}

}  // namespace engine
