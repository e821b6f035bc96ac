/*
 * Cuts a polygon into triangles by ear clipping. V holds the corner indices still in the ring;
 * Triangulate walks around it, asks Snip about three neighbours and removes the middle one when
 * they form an ear. Snip rejects a corner when InsideTriangle finds another ring point in its
 * triangle. A full cut of n corners gives n - 2 triangles, and the worst-case time grows with the
 * cube of n.
 */
#include "base_module/mesh/Triangulator.h"

#include <algorithm>
#include <limits>

namespace base_module {

std::vector<std::uint32_t> Triangulator::Triangulate() const {
    std::vector<std::uint32_t> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;

    // The ring runs counter-clockwise whatever the input's winding.
    std::vector<int> V(static_cast<std::size_t>(n));
    if (Area() > 0)
        for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = i;
    else
        for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = (n - 1) - i;

    int nv = n;
    int count = 2 * nv;  // failed candidates allowed in a row before the walk gives up
    for (int v = nv - 1; nv > 2;) {
        if ((count--) <= 0) return indices;
        // For the square in the header, v starts at 3, so the first candidate is 3, 0, 1. Clipping
        // corner 0 leaves the ring 1, 2, 3, which is the second triangle.
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(u, v, w, nv, V)) {
            indices.push_back(static_cast<std::uint32_t>(V[static_cast<std::size_t>(u)]));
            indices.push_back(static_cast<std::uint32_t>(V[static_cast<std::size_t>(v)]));
            indices.push_back(static_cast<std::uint32_t>(V[static_cast<std::size_t>(w)]));
            // After the erase, position v holds the next corner, which becomes u of the next
            // candidate; if v was the last position, the wrap test above sends it to 0.
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    // Reversing the flat list flips both the triangle order and each winding: 3, 0, 1, 1, 2, 3
    // becomes 3, 2, 1, 1, 0, 3.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

float Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float a = 0.0f;
    // p trails q by one and starts at the last corner, so the closing edge is part of the sum.
    for (int p = n - 1, q = 0; q < n; p = q++) {
        const glm::vec2 pval = m_points[static_cast<std::size_t>(p)];
        const glm::vec2 qval = m_points[static_cast<std::size_t>(q)];
        a += pval.x * qval.y - qval.x * pval.y;
    }
    return a * 0.5f;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    const glm::vec2 A = m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(u)])];
    const glm::vec2 B = m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(v)])];
    const glm::vec2 C = m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(w)])];
    // Reflex and collinear corners are never ears.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min()) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(p)])])) return false;
    }
    return true;
}

bool Triangulator::InsideTriangle(glm::vec2 A, glm::vec2 B, glm::vec2 C, glm::vec2 P) {
    auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
    // Zero counts as inside, so a ring point lying exactly on the triangle's border also blocks
    // the ear.
    return cross(C - B, P - B) >= 0.0f && cross(A - C, P - C) >= 0.0f && cross(B - A, P - A) >= 0.0f;
}

}  // namespace base_module
