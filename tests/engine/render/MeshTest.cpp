/*
 * Checks mesh data, the stock shapes and axis-aligned bounds directly, with no scene or runtime.
 * Meshes are filled vertices first, because triangles, normals and texture coordinates are judged
 * against the vertex count. Each setter answers with a bool, and a refusal must log an error and
 * leave the earlier data in place. The later tests use the resulting bounds and winding to prove
 * that the primitives are sized, centred and turned outward, and that a box survives being
 * transformed and merged.
 */
#include "engine/core/Log.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST(Mesh, BoundsFollowTheVertices) {
    Mesh mesh;
    // An empty mesh reports a zero-size box, not an inverted or infinite one.
    ExpectVec(mesh.bounds().Size(), {0, 0, 0});
    ASSERT_TRUE(mesh.SetVertices({{-1, 0, 2}, {3, -2, 4}, {0, 5, 3}}));
    ExpectVec(mesh.bounds().Min(), {-1, -2, 2});
    ExpectVec(mesh.bounds().Max(), {3, 5, 4});
    // The centre is the middle of the box, not the mean of the vertices: y is (-2 + 5) / 2 = 1.5,
    // while the mean would be 1.
    ExpectVec(mesh.bounds().center, {1, 1.5f, 3});
}

TEST(Mesh, BuildsAFlatShapeInTheOrderOfAColliderMesh) {
    // Vertices, then triangles, then texture coordinates; no normals asked for.
    Mesh mesh;
    ASSERT_TRUE(mesh.SetVertices({{0, 0, -0.2f}, {0, 1, -0.2f}, {1, 1, -0.2f}, {1, 0, -0.2f}}));
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 2, 3, 0}));
    ASSERT_TRUE(mesh.SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(mesh.triangleCount(), 2u);
    EXPECT_TRUE(mesh.normals().empty());
    // For triangle 0 1 2 the edges from the first corner are (0, 1, 0) and (1, 1, 0); their cross
    // product is (0, 0, -1). The second triangle keeps that winding, so shared corners get the
    // same normal.
    mesh.RecalculateNormals();
    for (const auto& n : mesh.normals()) ExpectVec(n, {0, 0, -1});  // clockwise seen from -z faces -z
}

TEST(Mesh, RefusesInconsistentData) {
    struct Case {
        const char* what;
        bool (*apply)(Mesh&);
    };
    const Case cases[] = {
        {"index past the vertices",
         [](Mesh& m) {
             // With three vertices the valid indices are 0 to 2, so 3 is the first one out of
             // range.
             return m.SetTriangles({0, 1, 3});
         }},
        {"negative index",
         [](Mesh& m) {
             return m.SetTriangles({0, -1, 2});
         }},
        {"not a multiple of three",
         [](Mesh& m) {
             return m.SetTriangles({0, 1});
         }},
        {"too few normals",
         [](Mesh& m) {
             return m.SetNormals({{0, 0, 1}});
         }},
        {"too many uvs",
         [](Mesh& m) {
             return m.SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
         }},
        {"fewer vertices than the triangles use",
         [](Mesh& m) {
             // Shrinking to two vertices would leave the existing triangle pointing at a missing
             // vertex 2, so this setter has to check the triangles already stored.
             return m.SetVertices({{0, 0, 0}, {1, 0, 0}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh mesh;
        mesh.name = "Ground";
        ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
        ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
        // Opened after the valid setup, so the error it must hold comes from the refused call; the
        // message has to quote the name given above.
        ScopedLogCapture log;
        EXPECT_FALSE(c.apply(mesh));
        EXPECT_TRUE(log.Contains("mesh 'Ground'", LogLevel::Error));
        // Nothing half-applied: the mesh is as it was.
        EXPECT_EQ(mesh.vertexCount(), 3u);
        EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    }
}

TEST(PrimitiveMesh, StockShapesHaveTheirSizeAndFaceOutward) {
    struct Case {
        PrimitiveType type;
        glm::vec3 size;
    };
    const Case cases[] = {
        {PrimitiveType::Box, {1, 1, 1}},      {PrimitiveType::Sphere, {1, 1, 1}},  {PrimitiveType::Capsule, {1, 2, 1}},
        {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Plane, {10, 0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto mesh = PrimitiveMesh(c.type);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh, PrimitiveMesh(c.type));  // built once
        ExpectVec(mesh->bounds().Size(), c.size, 1e-3f);
        ExpectVec(mesh->bounds().center, {0, 0, 0}, 1e-3f);
        ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
        ASSERT_EQ(mesh->uvs().size(), mesh->vertexCount());
        ASSERT_GT(mesh->triangleCount(), 0u);
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // The cross product is left unnormalised. Its length is twice the triangle's area, so
            // the strict test below also rejects triangles collapsed to a line or a point.
            const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            const glm::vec3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            // The solids are convex and centred on the origin, so the direction from the origin to
            // a triangle's centre points outward. The plane passes through the origin, where that
            // dot product would be zero, so up is used instead.
            const glm::vec3 outward = c.type == PrimitiveType::Plane ? glm::vec3(0, 1, 0) : centre;
            ASSERT_GT(glm::dot(face, outward), 0.0f) << "triangle " << i / 3;
            ASSERT_GT(glm::dot(mesh->normals()[t[i]], outward), -1e-4f) << "normal of triangle " << i / 3;
        }
    }
    EXPECT_FALSE(PrimitiveMesh(PrimitiveType::None));
}

TEST(Bounds, TransformedAndEncapsulated) {
    const Bounds unit = Bounds::FromMinMax({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    // The product applies right to left: the scale makes the unit box 2 x 1 x 4, the quarter turn
    // about y swaps x and z to 4 x 1 x 2, and the move puts the centre at x = 10.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
    m = glm::rotate(m, glm::radians(90.0f), glm::vec3(0, 1, 0));
    m = glm::scale(m, glm::vec3(2, 1, 4));
    const Bounds world = unit.Transformed(m);
    ExpectVec(world.center, {10, 0, 0});
    ExpectVec(world.Size(), {4, 1, 2});  // the long z side now lies along x

    Bounds box = unit;
    box.Encapsulate(Bounds::FromMinMax({2, 0, 0}, {3, 1, 1}));
    ExpectVec(box.Min(), {-0.5f, -0.5f, -0.5f});
    ExpectVec(box.Max(), {3, 1, 1});
    EXPECT_TRUE(box.Contains({2.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(box.Contains({3.5f, 0, 0}));
}
