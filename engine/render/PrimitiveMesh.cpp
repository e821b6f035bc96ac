/*
 * Builds the five stock meshes in code and hands out shared pointers to them. Each Build function
 * feeds a ShapeBuilder, which collects vertices by index, fixes every triangle's winding from an
 * outward direction, and passes the lists to a Mesh in Finish. Round shapes come from Revolve,
 * which sweeps a profile of rings about the y axis; the box and plane are made of quads.
 * PrimitiveMesh keeps the results in function statics.
 */
#include "engine/render/PrimitiveMesh.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace engine {

namespace {

// Collects vertices and triangles; every triangle is wound to face away from an
// interior point (all our shapes are convex), so no shape gets its winding by hand.
class ShapeBuilder {
public:
    explicit ShapeBuilder(std::string name) { _mesh.name = std::move(name); }

    // Returns the new vertex's index, which Triangle and Quad take; vertices must therefore be
    // added before the faces that use them.
    int Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        _vertices.push_back(position);
        _normals.push_back(normal);
        _uvs.push_back(uv);
        return static_cast<int>(_vertices.size()) - 1;
    }
    /// Adds a, b, c facing along `outward`; drops triangles of no area (sphere poles).
    void Triangle(int a, int b, int c, const glm::vec3& outward) {
        const glm::vec3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        // This compares the squared length of the cross product. At a sphere's pole one ring has
        // shrunk to a point, so one triangle of each quad collapses and is dropped while the other
        // stays.
        if (glm::dot(n, n) < 1e-12f) return;
        // Swapping two corners reverses the normal, so callers may pass corners in either
        // direction.
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        _triangles.insert(_triangles.end(), {a, b, c});
    }
    // Corners go around the edge in order, since the split runs along the diagonal from a to c.
    // Outward is taken from the interior point to the quad's centre.
    void Quad(int a, int b, int c, int d, const glm::vec3& interior) {
        const glm::vec3 centre = (_vertices[a] + _vertices[b] + _vertices[c] + _vertices[d]) * 0.25f;
        Triangle(a, b, c, centre - interior);
        Triangle(a, c, d, centre - interior);
    }
    /// Rings of a surface of revolution about y: `ring(i)` gives (radius, height) and
    /// the normal's (radial, y) part for ring i of `rings`, top to bottom.
    template <class RingFn>
    void Revolve(int rings, int segments, const glm::vec3& interior, RingFn ring) {
        // Offsets the indices below, so a surface can be added after other geometry.
        const int first = static_cast<int>(_vertices.size());
        for (int i = 0; i < rings; ++i) {
            const auto [radius, height, normalRadial, normalY] = ring(i);
            // Runs to segments inclusive: the last vertex repeats the first one's position, but
            // with u = 1 instead of 0, so the texture does not run backwards across the seam.
            for (int j = 0; j <= segments; ++j) {
                const float phi = glm::two_pi<float>() * float(j) / float(segments);
                const glm::vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
                Vertex(radial * radius + glm::vec3(0.0f, height, 0.0f),
                       glm::normalize(radial * normalRadial + glm::vec3(0.0f, normalY, 0.0f)),
                       {float(j) / float(segments), 1.0f - float(i) / float(rings - 1)});
            }
        }
        for (int i = 0; i + 1 < rings; ++i)
            for (int j = 0; j < segments; ++j) {
                // A ring holds segments + 1 vertices. With 24 segments, i = 1 and j = 2 give a =
                // first + 27 and b = first + 52, directly below it.
                const int a = first + i * (segments + 1) + j;
                const int b = a + segments + 1;
                Quad(a, b, b + 1, a + 1, interior);
            }
    }
    /// A flat disc at `height` facing `normalY` (+1 up, -1 down).
    void Cap(float radius, float height, float normalY, int segments) {
        const glm::vec3 up(0.0f, normalY, 0.0f);
        // The cap has vertices of its own even where it meets a side, because its normals point
        // along y and the shared edge must stay sharp.
        const int centre = Vertex({0.0f, height, 0.0f}, up, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            const float phi = glm::two_pi<float>() * float(j) / float(segments);
            Vertex({std::cos(phi) * radius, height, std::sin(phi) * radius}, up,
                   {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        // A fan around the centre; with 24 segments the last triangle uses rim vertices 23 and 24,
        // the latter repeating vertex 0.
        for (int j = 0; j < segments; ++j) Triangle(centre, centre + 1 + j, centre + 2 + j, up);
    }

    // Vertices go in first because the other setters check against them. The lists are moved out,
    // so a builder is finished only once.
    std::shared_ptr<const Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>(std::move(_mesh));
        mesh->SetVertices(std::move(_vertices));
        mesh->SetTriangles(std::move(_triangles));
        mesh->SetNormals(std::move(_normals));
        mesh->SetUVs(std::move(_uvs));
        return mesh;
    }

private:
    Mesh _mesh;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uvs;
    std::vector<int> _triangles;
};

constexpr int kSegments = 24;
// An odd count gives the sphere a ring exactly on its equator: ring 8 of 0..16 has theta at 90
// degrees.
constexpr int kRings = 17;

struct Ring {
    float radius, height, normalRadial, normalY;
};

std::shared_ptr<const Mesh> BuildBox() {
    ShapeBuilder b("Box");
    const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                              glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
    for (const auto& n : normals) {
        // The second axis must not be parallel to the normal, or the cross product below would be
        // zero; the top and bottom faces therefore use z.
        const glm::vec3 v = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 u = glm::cross(n, v);
        int corner[4];
        const glm::vec2 st[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        // Each face has four vertices of its own, 24 in all, which keeps the edges hard. For n =
        // +z, v is +y and u is -x, so corner 0 lies at (0.5, -0.5, 0.5) with texture coordinate
        // (0, 0).
        for (int k = 0; k < 4; ++k)
            corner[k] = b.Vertex(0.5f * (n + u * st[k].x + v * st[k].y), n, (st[k] + 1.0f) * 0.5f);
        b.Quad(corner[0], corner[1], corner[2], corner[3], glm::vec3(0.0f));
    }
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildSphere() {
    ShapeBuilder b("Sphere");
    // On a sphere about the origin the normal is the position's direction, so the same sine and
    // cosine serve both.
    b.Revolve(kRings, kSegments, glm::vec3(0.0f), [](int i) {
        const float theta = glm::pi<float>() * float(i) / float(kRings - 1);
        return Ring{0.5f * std::sin(theta), 0.5f * std::cos(theta), std::sin(theta), std::cos(theta)};
    });
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildCapsule() {
    ShapeBuilder b("Capsule");
    // Two hemispheres of radius 0.5 centred at y = +-0.5, joined by the straight side.
    constexpr int half = kRings / 2;
    // The equator appears twice: ring 8 closes the top half at y = 0.5 and ring 9 repeats 90
    // degrees at y = -0.5, and the quads between them form the side. Ring 17 ends at 180 degrees,
    // y = -1. Texture v follows the ring number, not the height, so the side takes just 1/17 of
    // it.
    b.Revolve(2 * half + 2, kSegments, glm::vec3(0.0f), [](int i) {
        const bool top = i <= half;
        const float theta = glm::half_pi<float>() * float(top ? i : i - 1) / float(half);
        const float centre = top ? 0.5f : -0.5f;
        return Ring{0.5f * std::sin(theta), centre + 0.5f * std::cos(theta), std::sin(theta), std::cos(theta)};
    });
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildCylinder() {
    ShapeBuilder b("Cylinder");
    // Two rings with purely radial normals make the side; the caps close it.
    b.Revolve(2, kSegments, glm::vec3(0.0f), [](int i) { return Ring{0.5f, i == 0 ? 1.0f : -1.0f, 1.0f, 0.0f}; });
    b.Cap(0.5f, 1.0f, 1.0f, kSegments);
    b.Cap(0.5f, -1.0f, -1.0f, kSegments);
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildPlane() {
    ShapeBuilder b("Plane");
    constexpr int cells = 10;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j)
            b.Vertex({float(j) - 5.0f, 0.0f, float(i) - 5.0f}, up, {float(j) / cells, float(i) / cells});
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const int a = i * (cells + 1) + j;
            // The interior point lies below the plane. With the origin, the outward direction
            // would lie in the plane itself and could not tell up from down.
            b.Quad(a, a + cells + 1, a + cells + 2, a + 1, glm::vec3(0.0f, -1.0f, 0.0f));
        }
    return b.Finish();
}

}  // namespace

// The first call builds all five shapes whatever type it asks for, None included; the language
// runs each static's initialiser once even when threads arrive together.
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type) {
    // Built on first use; constant afterwards, so sharing across runtimes is safe.
    static const std::shared_ptr<const Mesh> box = BuildBox();
    static const std::shared_ptr<const Mesh> sphere = BuildSphere();
    static const std::shared_ptr<const Mesh> capsule = BuildCapsule();
    static const std::shared_ptr<const Mesh> cylinder = BuildCylinder();
    static const std::shared_ptr<const Mesh> plane = BuildPlane();
    switch (type) {
        case PrimitiveType::Box: return box;
        case PrimitiveType::Sphere: return sphere;
        case PrimitiveType::Capsule: return capsule;
        case PrimitiveType::Cylinder: return cylinder;
        case PrimitiveType::Plane: return plane;
        case PrimitiveType::None: break;
    }
    return nullptr;
}

}  // namespace engine
