/*
 * Recolours a UI mesh by mapping each vertex position to a time on a colour gradient. ModifyMesh
 * copies the triangles into _stream, measures them and hands over to the routine for the gradient
 * type, which may first rebuild the mesh from that copy and then blends a colour into each vertex.
 * For the straight types the cuts from FindStops and the times in ModifyLinear have to use the
 * same mapping, or the keys would miss the cut vertices. Setters only mark the vertices dirty.
 */
#include "base_module/tools/ui/UIGradient.h"

#include <algorithm>
#include <cmath>

namespace base_module {

using engine::Rect;
using engine::UIMeshBuilder;
using engine::UIVertex;

namespace {

constexpr float kDegToRad = 0.0174532924f;
constexpr int kDiscSegments = 64;
constexpr float kMinStopGap = 2.0f;  // canvas units: closer stops would only make slivers

UIVertex PlainVertex(const glm::vec3& position, const glm::vec2& uv0, const glm::vec3& normal) {
    UIVertex v;
    v.position = position;
    v.normal = normal;
    v.tangent = glm::vec4(0.0f);
    v.color = glm::u8vec4(255);
    v.uv0 = uv0;
    return v;
}

}  // namespace

UIGradient::UIGradient() { _effectGradient.colorKeys = {{glm::vec4(0, 0, 0, 1), 0.0f}, {glm::vec4(1.0f), 1.0f}}; }

void UIGradient::SetGradientType(Type value) {
    _gradientType = value;
    SetVerticesDirty();
}

void UIGradient::SetBlendMode(Blend value) {
    _blendMode = value;
    SetVerticesDirty();
}

void UIGradient::SetModifyVertices(bool value) {
    _modifyVertices = value;
    SetVerticesDirty();
}

void UIGradient::SetOffset(float value) {
    _offset = value;
    SetVerticesDirty();
}

void UIGradient::SetZoom(float value) {
    _zoom = value;
    SetVerticesDirty();
}

void UIGradient::SetEffectGradient(const engine::ColorGradient& value) {
    _effectGradient = value;
    SetVerticesDirty();
}

Rect UIGradient::GetBounds(const std::vector<UIVertex>& vertices) {
    if (vertices.empty()) return Rect{};
    glm::vec2 lo(vertices.front().position), hi = lo;
    for (const UIVertex& v : vertices) {
        lo = glm::min(lo, glm::vec2(v.position));
        hi = glm::max(hi, glm::vec2(v.position));
    }
    return Rect::MinMax(lo, hi);
}

void UIGradient::GetPositions(const std::vector<UIVertex>& vertices, int index, float (&positions)[3]) const {
    const auto first = static_cast<std::size_t>(index);
    for (std::size_t i = 0; i < 3; ++i) positions[i] = Axis(vertices[first + i]);
}

// Works on all four channels, so Override replaces the vertex's alpha along with its colour, and
// Multiply scales it.
glm::vec4 UIGradient::BlendColor(const glm::vec4& colorA, const glm::vec4& colorB) const {
    switch (_blendMode) {
        case Blend::Add: return colorA + colorB;
        case Blend::Multiply: return colorA * colorB;
        default: return colorB;
    }
}

void UIGradient::Colour(UIVertex& vertex, float time) const {
    vertex.color = engine::ToColor32(BlendColor(engine::ToColor(vertex.color), _effectGradient.Evaluate(time)));
}

void UIGradient::ModifyMesh(UIMeshBuilder& mesh) {
    if (!IsActiveAndEnabled() || mesh.VertexCount() == 0) return;
    // The stream holds three vertices per triangle and is separate from the mesh, so the routines
    // below can clear the mesh and still read the old triangles.
    mesh.GetTriangleStream(_stream);
    if (_stream.empty()) return;
    const Rect bounds = GetBounds(_stream);
    const float z0 = _stream.front().position.z;
    switch (_gradientType) {
        case Type::Horizontal:
        case Type::Vertical: ModifyLinear(mesh, bounds); break;
        case Type::Radial: ModifyRadial(mesh, bounds, z0); break;
        case Type::Diamond: ModifyDiamond(mesh, bounds, z0); break;
    }
}

void UIGradient::ModifyLinear(UIMeshBuilder& mesh, const Rect& bounds) {
    const bool horizontal = _gradientType == Type::Horizontal;
    const float min = horizontal ? bounds.x : bounds.y;
    const float size = horizontal ? bounds.width : bounds.height;
    // Zoom shows the middle 1/zoom of the gradient, and this is the time at which that part starts
    // with offset 0. Zoom 2 gives 0.25, so the times run from 0.25 to 0.75 across the graphic.
    const float zoomOffset = (1.0f - 1.0f / _zoom) * 0.5f;
    // Splitting comes before the colouring loop so that the vertices added at the stops are
    // coloured too.
    if (_modifyVertices) SplitTrianglesAtGradientStops(_stream, bounds, zoomOffset, mesh);
    const float shift = _offset * (1.0f - zoomOffset) - zoomOffset;
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        UIVertex v = mesh.GetVertex(i);
        Colour(v, (Axis(v) - min) / (size * _zoom) - shift);
        mesh.SetVertex(i, v);
    }
}

void UIGradient::FindStops(float zoomOffset, const Rect& bounds) {
    _stops.clear();
    // lo and hi are the times ModifyLinear gives the two edges of the graphic. With zoom 1 and
    // offset 0.2 they are -0.2 and 0.8, so a key at 0.5 lands at 0.7 of the size. Keys exactly on
    // an edge are left out, as there is nothing to cut there.
    const float lo = zoomOffset - (1.0f - zoomOffset) * _offset;
    const float hi = (1.0f - zoomOffset) - (1.0f - zoomOffset) * _offset;
    auto scan = [&](const auto& keys) {
        for (const auto& key : keys) {
            // Leaving the loop here relies on the keys being in ascending order of time.
            if (key.time >= hi) break;
            if (key.time > lo) _stops.push_back((key.time - lo) * _zoom);
        }
    };
    scan(_effectGradient.colorKeys);
    scan(_effectGradient.alphaKeys);
    std::sort(_stops.begin(), _stops.end());

    const bool horizontal = _gradientType == Type::Horizontal;
    const float min = horizontal ? bounds.x : bounds.y;
    const float size = horizontal ? bounds.width : bounds.height;
    // The fractions are overwritten in place by axis positions; kept never passes the entry being
    // read, so no unread entry is lost. The gap is measured from the last stop kept: of 10, 11.5
    // and 13 the middle one goes and 13 stays.
    std::size_t kept = 0;
    for (float entry : _stops) {
        const float position = min + size * entry;
        if (kept > 0 && position - _stops[kept - 1] < kMinStopGap) continue;
        _stops[kept++] = position;
    }
    _stops.resize(kept);
}

// Gives the point where the edge from vertex1 to vertex2 crosses the stop. The two must differ on
// the axis, or the ratio divides by zero; the caller ensures this by passing one vertex below the
// stop and one at or above it. From 0 to 10 with a stop at 4 the ratio is 0.4, so a cross
// coordinate going from 0 to 20 becomes 8.
UIVertex UIGradient::CreateSplitVertex(const UIVertex& vertex1, const UIVertex& vertex2, float stop) const {
    const bool horizontal = _gradientType == Type::Horizontal;
    const float a1 = Axis(vertex1), a2 = Axis(vertex2);
    const float ratio = (a1 - stop) / (a1 - a2);
    glm::vec3 position = vertex1.position;
    if (horizontal) {
        // The axis coordinate is set to the stop itself instead of being interpolated, so rounding
        // cannot put the new vertex on the wrong side of it.
        position.x = stop;
        position.y = vertex1.position.y - ratio * (vertex1.position.y - vertex2.position.y);
    } else {
        position.y = stop;
        position.x = vertex1.position.x - ratio * (vertex1.position.x - vertex2.position.x);
    }
    const glm::vec2 uv0 = vertex1.uv0 - ratio * (vertex1.uv0 - vertex2.uv0);
    return PlainVertex(position, uv0, vertex1.normal);
}

void UIGradient::AddFan(const std::vector<UIVertex>& polygon, UIMeshBuilder& mesh) {
    if (polygon.size() < 3) return;
    const int first = mesh.VertexCount();
    for (const UIVertex& v : polygon) mesh.AddVert(v);
    // Each triangle starts at the first vertex, which covers the polygon without overlap only if
    // it is convex. Four vertices give 0, 1, 2 and 0, 2, 3, in the polygon's own winding.
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) mesh.AddTriangle(first, first + i, first + i + 1);
}

void UIGradient::SplitTrianglesAtGradientStops(const std::vector<UIVertex>& vertices, const Rect& bounds,
                                               float zoomOffset, UIMeshBuilder& mesh) {
    FindStops(zoomOffset, bounds);
    // Without a stop inside the graphic the mesh keeps its vertices and triangles as they were.
    if (_stops.empty()) return;
    mesh.Clear();
    for (int t = 0; t + 2 < static_cast<int>(vertices.size()); t += 3) {
        float positions[3];
        GetPositions(vertices, t, positions);
        // The part of the triangle at or above the stops walked so far: a convex polygon
        // in the triangle's winding, cut at each stop into the band below it and the rest.
        _remaining.assign(vertices.begin() + t, vertices.begin() + t + 3);
        for (float stop : _stops) {
            // Counted on the original corners, which is enough because the stops ascend. With none
            // below, this stop does not reach the triangle yet; with all three below, neither this
            // stop nor a later one can cut it, and what remains is added after the loop.
            const int below = (positions[0] < stop) + (positions[1] < stop) + (positions[2] < stop);
            if (below == 0) continue;
            if (below == 3) break;
            _below.clear();
            _above.clear();
            for (std::size_t i = 0; i < _remaining.size(); ++i) {
                const UIVertex& a = _remaining[i];
                const UIVertex& b = _remaining[(i + 1) % _remaining.size()];
                const bool aBelow = Axis(a) < stop, bBelow = Axis(b) < stop;
                (aBelow ? _below : _above).push_back(a);
                if (aBelow != bBelow) {
                    // The vertex below goes first whichever way the edge runs, so two triangles
                    // sharing an edge compute the same crossing and no gap opens between them. The
                    // crossing joins both polygons: corners at 0, 10 and 10 cut at 4 give a
                    // triangle below and a quad above.
                    const UIVertex cross = aBelow ? CreateSplitVertex(a, b, stop) : CreateSplitVertex(b, a, stop);
                    _below.push_back(cross);
                    _above.push_back(cross);
                }
            }
            AddFan(_below, mesh);
            _remaining.swap(_above);
        }
        AddFan(_remaining, mesh);
    }
}

void UIGradient::ModifyRadial(UIMeshBuilder& mesh, const Rect& bounds, float z0) {
    const float w = bounds.width, h = bounds.height;
    const glm::vec2 center = bounds.center();
    if (_modifyVertices) {
        const glm::vec3 normal = _stream.front().normal;
        mesh.Clear();
        for (int k = 0; k < kDiscSegments; ++k) {
            const float angle = static_cast<float>(k) * 360.0f / kDiscSegments * kDegToRad;
            const float c = std::cos(angle), s = std::sin(angle);
            mesh.AddVert(PlainVertex({c * w / 2, s * h / 2, z0}, {(c + 1) / 2, (s + 1) / 2}, normal));
        }
        // The rim vertices take indices 0 to 63, so the centre added after them has index
        // kDiscSegments, which the triangles below use.
        mesh.AddVert(PlainVertex({center.x, center.y, z0}, {0.5f, 0.5f}, normal));
        for (int k = 1; k < kDiscSegments; ++k) mesh.AddTriangle(k - 1, k, kDiscSegments);
        mesh.AddTriangle(0, kDiscSegments - 1, kDiscSegments);
    }
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        UIVertex v = mesh.GetVertex(i);
        const float dx = (v.position.x - center.x) / (w * _zoom), dy = (v.position.y - center.y) / (h * _zoom);
        // Doubled because dx and dy are fractions of the full size: at zoom 1 and offset 0, the
        // middle of a side is 0.5 from the centre and gets time 1. Zoom 2 halves that to 0.5.
        Colour(v, 2.0f * std::sqrt(dx * dx + dy * dy) - _offset);
        mesh.SetVertex(i, v);
    }
}

void UIGradient::ModifyDiamond(UIMeshBuilder& mesh, const Rect& bounds, float z0) {
    const float c = bounds.center().y / 2;
    const glm::vec3 centerPoint(c, c, z0);
    if (_modifyVertices) {
        const glm::vec3 normal = _stream.front().normal;
        const int n = static_cast<int>(_stream.size());
        mesh.Clear();
        for (const UIVertex& v : _stream) mesh.AddVert(v);
        // Added after the n stream vertices, so its index is n.
        mesh.AddVert(PlainVertex(centerPoint, {0.5f, 0.5f}, normal));
        for (int k = 1; k < n; ++k) mesh.AddTriangle(k - 1, k, n);
        mesh.AddTriangle(0, n - 1, n);
    }
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        UIVertex v = mesh.GetVertex(i);
        // Distance is measured in heights for both axes and is not doubled as in ModifyRadial: 50
        // units from centerPoint in a graphic 100 high gives time 0.5 at zoom 1 and offset 0.
        Colour(v, glm::distance(v.position, centerPoint) / (bounds.height * _zoom) - _offset);
        mesh.SetVertex(i, v);
    }
}

}  // namespace base_module
