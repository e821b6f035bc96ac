/*
 * Appends to and unrolls an indexed triangle mesh. Indices refer to positions in the one vertex
 * array, so vertices must be added before the triangles that use them.
 */
#include "engine/ui/UIMeshBuilder.h"

#include <cassert>

namespace engine {

void UIMeshBuilder::AddVert(const glm::vec3& position, const glm::u8vec4& color, const glm::vec2& uv0) {
    UIVertex& v = _vertices.emplace_back();
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
}

void UIMeshBuilder::AddTriangle(int a, int b, int c) {
    assert(a >= 0 && b >= 0 && c >= 0 && a < VertexCount() && b < VertexCount() && c < VertexCount());
    _indices.push_back(static_cast<std::uint32_t>(a));
    _indices.push_back(static_cast<std::uint32_t>(b));
    _indices.push_back(static_cast<std::uint32_t>(c));
}

void UIMeshBuilder::AddQuad(int a, int b, int c, int d) {
    AddTriangle(a, b, c);
    AddTriangle(c, d, a);
}

void UIMeshBuilder::AddTriangleStream(const std::vector<UIVertex>& stream) {
    // Taken before the insert, so the stream's triangles start past the existing vertices.
    const int first = VertexCount();
    _vertices.insert(_vertices.end(), stream.begin(), stream.end());
    // Seven vertices give two triangles; the seventh is stored but not indexed.
    for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3)
        AddTriangle(first + i, first + i + 1, first + i + 2);
}

void UIMeshBuilder::GetTriangleStream(std::vector<UIVertex>& out) const {
    out.clear();
    // Shared vertices are copied per use: a quad's four become six.
    for (std::uint32_t index : _indices) out.push_back(_vertices[index]);
}

}  // namespace engine
