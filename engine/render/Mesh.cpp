/*
 * Stores a mesh's geometry and keeps its lists consistent: each setter checks its input against
 * what is stored, and on a mismatch logs an error, returns false and leaves the mesh as it was.
 * The vertex list is the reference for the others, so a new mesh takes its vertices first. Setting
 * vertices refreshes the bounds, but new normals have to be set or recalculated by the caller.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
const char* NameOr(const std::string& name) { return name.empty() ? "(unnamed)" : name.c_str(); }
}  // namespace

// To shrink a mesh, first set triangles that fit the smaller count: with index 7 still in use, 8
// vertices pass and 7 are refused.
bool Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    if (!_triangles.empty()) {
        const int highest = *std::max_element(_triangles.begin(), _triangles.end());
        if (static_cast<std::size_t>(highest) >= vertices.size()) {
            Log::Error(LogTag::Render,
                       "mesh '{}': {} vertices given, but the triangles use vertex {}; set the triangles first",
                       NameOr(name), vertices.size(), highest);
            return false;
        }
    }
    // Attributes survive a replacement of the same size, so moved vertices keep their old normals
    // until RecalculateNormals runs.
    _vertices = std::move(vertices);
    // Per-vertex attributes of another vertex count no longer describe this mesh.
    if (_normals.size() != _vertices.size()) _normals.clear();
    if (_uvs.size() != _vertices.size()) _uvs.clear();
    RecalculateBounds();
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error(LogTag::Render, "mesh '{}': {} triangle indices is not a multiple of 3", NameOr(name),
                   triangles.size());
        return false;
    }
    // The whole list is checked before it replaces the old one, so one bad index changes nothing.
    // An empty list passes and removes the triangles.
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= _vertices.size()) {
            Log::Error(LogTag::Render, "mesh '{}': triangle index {} at position {} is outside 0..{}", NameOr(name),
                       triangles[i], i, static_cast<long long>(_vertices.size()) - 1);
            return false;
        }
    }
    _triangles = std::move(triangles);
    return true;
}

bool Mesh::SetNormals(std::vector<glm::vec3> normals) {
    if (!normals.empty() && normals.size() != _vertices.size()) {
        Log::Error(LogTag::Render, "mesh '{}': {} normals for {} vertices", NameOr(name), normals.size(),
                   _vertices.size());
        return false;
    }
    _normals = std::move(normals);
    return true;
}

bool Mesh::SetUVs(std::vector<glm::vec2> uvs) {
    if (!uvs.empty() && uvs.size() != _vertices.size()) {
        Log::Error(LogTag::Render, "mesh '{}': {} texture coordinates for {} vertices", NameOr(name), uvs.size(),
                   _vertices.size());
        return false;
    }
    _uvs = std::move(uvs);
    return true;
}

void Mesh::RecalculateNormals() {
    _normals.assign(_vertices.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        // With a (0,0,0), b (0,0,1) and c (1,0,0) the cross product is (0,1,0): this order faces
        // up.
        const int a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        // Unnormalised: the cross product's length weights each face by its area.
        const glm::vec3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        _normals[a] += n;
        _normals[b] += n;
        _normals[c] += n;
    }
    for (auto& n : _normals) {
        const float length = glm::length(n);
        // A vertex in no triangle, or whose faces cancel out, has length 0 and gets +y instead of
        // a division by zero.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starts from a real vertex; starting from zero would stretch the box to the origin.
    glm::vec3 lo = _vertices.front();
    glm::vec3 hi = lo;
    for (const auto& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
    _vertices.clear();
    _triangles.clear();
    _normals.clear();
    _uvs.clear();
    _bounds = {};
}

}  // namespace engine
