#pragma once
// Triangulator: cuts a simple polygon (corners in order, either winding) into triangles
// by ear clipping. The triangle list holds three corner indices per triangle, each
// triangle clockwise with y up, in the reverse of the order the ears were clipped.
//
//   Triangulator square({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
//   std::vector<std::uint32_t> indices = square.Triangulate();   // 3, 2, 1, 1, 0, 3
//
// Fewer than three corners give no triangle; an outline that cannot be fully clipped
// (self-crossing, collinear runs) gives the triangles found before the walk gave up.
#include <glm/glm.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace base_module {

class Triangulator {
public:
    explicit Triangulator(std::vector<glm::vec2> points) : m_points(std::move(points)) {}

    std::vector<std::uint32_t> Triangulate() const;

private:
    /// Half the shoelace sum: positive when the corners run counter-clockwise.
    float Area() const;
    /// Whether the corner at ring position v (between u and w) is an ear of the n-point ring V.
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    /// True when P is inside or on the border of the counter-clockwise triangle A, B, C.
    static bool InsideTriangle(glm::vec2 A, glm::vec2 B, glm::vec2 C, glm::vec2 P);

    std::vector<glm::vec2> m_points;
};

}  // namespace base_module
