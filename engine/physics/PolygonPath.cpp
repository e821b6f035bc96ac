/*
 * Turns a polygon outline into triangles and reads outlines from JSON. Triangulate takes the
 * winding from the sign of DoubleArea, then walks a ring of indices into points, using Cross to
 * find convex corners and Inside to reject those whose triangle holds another corner. The points
 * themselves are never reordered.
 */
#include "engine/physics/PolygonPath.h"

#include "engine/assets/FieldCodec.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so a corner that merely
// touches a candidate triangle blocks the cut.
bool Inside(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& p) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

float PolygonPath::DoubleArea() const {
    float sum = 0.0f;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0, where p
        // is the last corner.
        const glm::vec2& p = points[(i + n - 1) % n];
        const glm::vec2& q = points[i];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

void PolygonPath::Triangulate(std::vector<glm::vec2>& triangles) const {
    const std::size_t n = points.size();
    if (n < 3) return;
    std::vector<std::size_t> ring(n);
    std::iota(ring.begin(), ring.end(), 0);
    // A clockwise outline is walked backwards, so a positive Cross means a convex corner for
    // either winding.
    if (DoubleArea() < 0.0f) std::reverse(ring.begin(), ring.end());
    // Each pass over the ring cuts an ear; a pass that finds none means the outline
    // crosses itself (or is a line), and the rest is left uncut.
    std::size_t misses = 0;
    for (std::size_t i = 0; ring.size() > 2 && misses < ring.size();) {
        const std::size_t m = ring.size();
        const glm::vec2& a = points[ring[(i + m - 1) % m]];
        const glm::vec2& b = points[ring[i % m]];
        const glm::vec2& c = points[ring[(i + 1) % m]];
        bool ear = Cross(a, b, c) > 0.0f;
        for (std::size_t k = 0; ear && k < m; ++k) {
            const std::size_t index = ring[k];
            if (k == (i + m - 1) % m || k == i % m || k == (i + 1) % m) continue;
            ear = !Inside(a, b, c, points[index]);
        }
        if (ear) {
            triangles.insert(triangles.end(), {a, b, c});
            // i stays put after a cut and so points at the next corner; n corners give at most n -
            // 2 triangles.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            misses = 0;
        } else {
            ++misses;
            ++i;
        }
        if (!ring.empty()) i %= ring.size();
    }
}

bool FieldCodec<PolygonPath>::Read(const nlohmann::json& j, PolygonPath& path, ReadContext& ctx) {
    if (!FieldCodec<std::vector<glm::vec2>>::Read(j, path.points, ctx)) return false;
    if (path.points.size() < 3)
        return ctx.Fail(fmt::format("a polygon path needs at least 3 points, got {}", path.points.size()));
    return true;
}

}  // namespace engine
