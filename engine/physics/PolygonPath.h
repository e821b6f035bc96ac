#pragma once
// PolygonPath: one closed outline of a 2D polygon collider, corners in order (either
// winding), in the collider's local space. At least three corners; a file with fewer
// fails to load with a message naming the file and the JSON path.
//
//   PolygonPath square{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
//   std::vector<glm::vec2> triangles;
//   square.Triangulate(triangles);   // 2 triangles, 6 corners, counter-clockwise
#include "engine/assets/FieldCodecFwd.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

struct PolygonPath {
    std::vector<glm::vec2> points;

    /// Cuts the outline into counter-clockwise triangles (three corners each, appended
    /// to `triangles`) by ear clipping; a self-crossing outline yields what could be cut.
    void Triangulate(std::vector<glm::vec2>& triangles) const;
    /// Twice the signed area: positive when the corners run counter-clockwise.
    float DoubleArea() const;
};

/// An outline as a JSON array of [x, y] corners, at least three.
template <>
struct FieldCodec<PolygonPath> {
    static bool Read(const nlohmann::json& j, PolygonPath& path, ReadContext& ctx);
};

}  // namespace engine
