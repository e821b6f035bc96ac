#pragma once
// Mesh: triangle geometry a drawer can upload as it stands: positions, optional normals
// and texture coordinates (one per vertex), and indices, three per triangle, in the
// clockwise-from-outside winding (the normal is cross(b - a, c - a)).
//
//   auto mesh = std::make_shared<Mesh>();
//   mesh->SetVertices(points);        // bounds follow the vertices
//   mesh->SetTriangles(indices);      // refused (with an error line) if out of range
//   mesh->SetUVs(uvs);
//   meshFilter.mesh = mesh;
#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
    std::string name;

    /// Replaces the positions and recalculates the bounds. Refused when the current
    /// triangles reference more vertices than given.
    bool SetVertices(std::vector<glm::vec3> vertices);
    /// Replaces the indices; refused unless a multiple of three, each in 0..vertices-1.
    bool SetTriangles(std::vector<int> triangles);
    /// Refused unless empty or one per vertex.
    bool SetNormals(std::vector<glm::vec3> normals);
    bool SetUVs(std::vector<glm::vec2> uvs);
    /// Area-weighted vertex normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();

    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<int>& triangles() const { return _triangles; }
    const std::vector<glm::vec3>& normals() const { return _normals; }
    const std::vector<glm::vec2>& uvs() const { return _uvs; }
    /// Local-space box around every vertex; empty at the origin for no vertices.
    const Bounds& bounds() const { return _bounds; }
    std::size_t vertexCount() const { return _vertices.size(); }
    std::size_t triangleCount() const { return _triangles.size() / 3; }

private:
    std::vector<glm::vec3> _vertices;
    std::vector<int> _triangles;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uvs;
    Bounds _bounds;
};

}  // namespace engine
