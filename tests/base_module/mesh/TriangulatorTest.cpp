/*
 * Checks that outlines are cut into clockwise triangles and that a collider's outline becomes a
 * mesh. Triangulator takes a list of points and returns indices into it, three per triangle.
 * ColliderToMesh shrinks the collider's path and uses the result for both the collider and the
 * mesh, so its test compares the mesh with a direct Triangulator call on the shrunken points.
 */
#include "base_module/mesh/ColliderToMesh.h"
#include "base_module/mesh/Triangulator.h"
#include "engine/core/Scene.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace base_module;

namespace {

using Points = std::vector<glm::vec2>;
using Indices = std::vector<std::uint32_t>;

// Twice the signed area of the triangle: positive when a, b, c turn counter-clockwise, negative
// when clockwise, zero on a line. For (0,0), (1,0), (0,1) it is 1.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// An L of area 3: a 2 x 2 square without its top-right unit square; counter-clockwise.
const Points kL{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

bool InsideL(glm::vec2 p) { return p.x > 0 && p.y > 0 && p.x < 2 && p.y < 2 && !(p.x > 1 && p.y > 1); }

}  // namespace

TEST(Triangulator, IndexListsFollowTheClippingOrderReversed) {
    struct Case {
        const char* name;
        Points points;
        Indices expected;
    };
    // Both squares give clockwise triangles whichever way the points run: 3, 2, 1 in the first and
    // 0, 1, 2 in the second each have a doubled area of -1. Too few points, or points on one line,
    // give an empty list and no error.
    const Case cases[] = {
        {"square counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
        {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 2, 3, 0}},
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, {1, 0, 2}},
        {"two points", {{0, 0}, {1, 0}}, {}},
        {"nothing", {}, {}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Triangulator(c.points).Triangulate(), c.expected) << c.name;
}

TEST(Triangulator, ConcaveOutlineIsCoveredByClockwiseTrianglesWithoutOverlap) {
    for (bool reversed : {false, true}) {
        Points outline = kL;
        if (reversed) std::reverse(outline.begin(), outline.end());
        const Indices tris = Triangulator(outline).Triangulate();
        // An outline of n points splits into n - 2 triangles, here 6 - 2 = 4 with three indices
        // each. The loop below reads indices in threes, so a wrong size has to stop the test.
        ASSERT_EQ(tris.size(), 12u) << "four triangles, reversed=" << reversed;
        float area = 0.0f;
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            const glm::vec2 a = outline[tris[i]], b = outline[tris[i + 1]], c = outline[tris[i + 2]];
            const float doubled = Cross(a, b, c);
            EXPECT_LT(doubled, 0.0f) << "triangle " << i / 3 << " is not clockwise";
            area += -doubled / 2;
            EXPECT_TRUE(InsideL((a + b + c) / 3.0f)) << "triangle " << i / 3 << " leaves the outline";
        }
        // Inside the outline and adding up to its area: no overlap and no gap.
        EXPECT_FLOAT_EQ(area, 3.0f);
    }
}

TEST(ColliderToMesh, ShrinksTheColliderAndMeshesItsOutline) {
    struct Case {
        const char* name;
        Points outline;
    };
    const Case cases[] = {{"square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}, {"L", kL}};
    for (const Case& c : cases) {
        engine::testing::TestRuntime rt;
        engine::SceneObject& obj = rt.scene().CreateObject("Shape");
        auto& collider = obj.AddComponent<engine::PolygonCollider2D>();
        collider.SetPath(0, c.outline);
        auto& filter = obj.AddComponent<engine::MeshFilter>();
        obj.AddComponent<ColliderToMesh>();
        rt.Frames(1);

        Points shrunk;
        // Repeats the component's scaling about the origin, so the comparison with the collider's
        // path can be exact.
        for (glm::vec2 p : c.outline) shrunk.push_back(p * 0.8f);
        EXPECT_EQ(collider.GetPath(0), shrunk) << c.name;
        ASSERT_TRUE(filter.mesh) << c.name;
        const engine::Mesh& mesh = *filter.mesh;
        ASSERT_EQ(mesh.vertexCount(), shrunk.size()) << c.name;
        for (std::size_t i = 0; i < shrunk.size(); ++i) {
            // There is one vertex per outline point, in the same order, which is what lets the
            // triangle indices apply to the mesh unchanged.
            EXPECT_EQ(mesh.vertices()[i], glm::vec3(shrunk[i], -0.2f)) << c.name << " vertex " << i;
            // The texture coordinates are the shrunken positions themselves, so they can be
            // negative.
            EXPECT_EQ(mesh.uvs()[i], shrunk[i]) << c.name << " uv " << i;
        }
        const Indices expected = Triangulator(shrunk).Triangulate();
        EXPECT_EQ(mesh.triangles(), std::vector<int>(expected.begin(), expected.end())) << c.name;
        EXPECT_TRUE(mesh.normals().empty());
    }
    // The square example's exact result.
    EXPECT_EQ(Triangulator({{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}}).Triangulate(),
              (Indices{3, 2, 1, 1, 0, 3}));
}

TEST(ColliderToMesh, WithoutAColliderOrMeshFilterChangesNothing) {
    engine::testing::TestRuntime rt;
    engine::SceneObject& obj = rt.scene().CreateObject("Shape");
    // The filter is present and the collider is not, which leaves a mesh slot to inspect for
    // unwanted changes.
    auto& filter = obj.AddComponent<engine::MeshFilter>();
    obj.AddComponent<ColliderToMesh>();
    rt.Frames(2);
    EXPECT_FALSE(filter.mesh);
}
