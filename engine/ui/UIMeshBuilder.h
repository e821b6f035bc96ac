#pragma once
// UIMeshBuilder: the indexed mesh a graphic fills when it is rebuilt and that mesh
// modifiers rewrite. Read and write vertices by index, append vertices and triangles,
// or work on the triangle stream (three vertices per triangle, in triangle order).
//
//   void ModifyMesh(UIMeshBuilder& mesh) override {
//       for (int i = 0; i < mesh.VertexCount(); ++i) {
//           UIVertex v = mesh.GetVertex(i);
//           v.color = ToColor32({1, 0, 0, 1});
//           mesh.SetVertex(i, v);
//       }
//   }
//
// Buffers keep their capacity across Clear(), so rebuilding allocates nothing once warm.
#include "engine/ui/UIVertex.h"

#include <cstdint>
#include <vector>

namespace engine {

class UIMeshBuilder {
public:
    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    const UIVertex& GetVertex(int index) const { return _vertices[static_cast<std::size_t>(index)]; }
    void SetVertex(int index, const UIVertex& vertex) { _vertices[static_cast<std::size_t>(index)] = vertex; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }

    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    void AddVert(const glm::vec3& position, const glm::u8vec4& color, const glm::vec2& uv0);
    void AddTriangle(int a, int b, int c);
    /// Two triangles over the vertices a, b, c, d (in winding order).
    void AddQuad(int a, int b, int c, int d);
    /// Appends the stream's vertices with one triangle per three of them.
    void AddTriangleStream(const std::vector<UIVertex>& stream);
    /// Writes the mesh as a triangle stream into `out` (cleared first).
    void GetTriangleStream(std::vector<UIVertex>& out) const;
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }

private:
    std::vector<UIVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace engine
