#pragma once
// Bounds: an axis-aligned box (centre and half extents), in whatever space its owner
// says (mesh bounds are local, renderer bounds are world).
//
//   Bounds box = Bounds::FromMinMax({-1, 0, -1}, {1, 2, 1});
//   box.Encapsulate(otherBox);                       // grow to hold both
//   Bounds world = mesh.bounds().Transformed(transform.LocalToWorldMatrix());
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  ///< half the size on each axis, never negative

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }

    /// Grows the box to contain `point` (or `other`).
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    /// Grows the box by `amount` on every side.
    void Expand(float amount);
    /// True when `point` is inside or on the surface.
    bool Contains(const glm::vec3& point) const;
    /// The axis-aligned box around this box's eight corners taken through `matrix`.
    Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace engine
