// 2D physics: outlines cut into triangles, bodies with forces, polygon colliders.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2DWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Takes a flat list with three points per triangle and adds up the areas. The bound i + 2 < size
// ignores one or two leftover points, and an empty list gives 0. It also checks as it goes, so a
// clockwise or flat triangle fails the calling test.
float Area(const std::vector<glm::vec2>& triangles) {
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i + 1] - triangles[i], b = triangles[i + 2] - triangles[i];
        // The cross product of two edges is twice the signed area: for (0,0), (1,0), (1,1) it is 1
        // * 1 - 0 * 1 = 1, so the triangle counts 0.5.
        const float twice = a.x * b.y - a.y * b.x;
        EXPECT_GT(twice, 0.0f);  // every triangle counter-clockwise
        sum += twice * 0.5f;
    }
    return sum;
}

TEST(PolygonPath, TriangulatesAnyWindingIntoCoveringTriangles) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> corners;
        std::size_t triangles;
        float area;
    };
    for (const Case& c : {
             // A simple outline of n corners gives n - 2 triangles: 4 corners make 2, the L's 6
             // make 4. The L is a 2 by 2 square without a 1 by 1 corner, so its area is 3.
             // Outlines that enclose nothing give an empty list.
             Case{"square ccw", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2, 1.0f},
             Case{"square cw", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2, 1.0f},
             Case{"L hexagon", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3.0f},
             Case{"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0, 0.0f},
             Case{"two points", {{0, 0}, {1, 0}}, 0, 0.0f},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<glm::vec2> triangles;
        PolygonPath{c.corners}.Triangulate(triangles);
        EXPECT_EQ(triangles.size(), c.triangles * 3);
        EXPECT_NEAR(Area(triangles), c.area, 1e-5f);
    }
}

struct World2D {
    // Must stay above world, which is bound from this runtime; members initialise in declaration
    // order.
    TestRuntime rt;
    Physics2DWorld& world = Physics2DWorld::Of(rt.runtime());

    // Adds a collider without a body, so the object stays put unless the caller adds a Body2D. The
    // outline is relative to the object, not to the world.
    PolygonCollider2D& Shape(const std::string& name, glm::vec2 at, std::vector<glm::vec2> outline) {
        SceneObject& o = rt.scene().CreateObject(name);
        o.transform().SetPosition({at.x, at.y, 0});
        auto& collider = o.AddComponent<PolygonCollider2D>();
        collider.paths.push_back({std::move(outline)});
        return collider;
    }
    Body2D& Dynamic(const std::string& name, glm::vec2 at, float mass) {
        // A unit square centred on the object, so its edges lie 0.5 away from the given position.
        PolygonCollider2D& shape = Shape(name, at, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
        auto& body = shape.sceneObject().AddComponent<Body2D>();
        body.mass = mass;
        return body;
    }
};

TEST(Body2D, ForcesMoveAndTurnIt) {
    World2D w;
    // Without gravity the velocities checked below come from the two forces alone.
    w.world.SetGravity({0, 0});
    Body2D& centred = w.Dynamic("Centred", {0, 0}, 2.0f);
    Body2D& offCentre = w.Dynamic("OffCentre", {5, 0}, 2.0f);
    w.rt.Frames(1);
    centred.AddForce({10, 0});
    // The point is in world space: 5 + 0.5 is the right edge. The lever (0.5, 0) with force (0,
    // 10) gives a torque of 0.5 * 10 = 5, positive and so counter-clockwise.
    offCentre.AddForceAtPosition({0, 10}, {5.5f, 0});  // up at the right edge: counter-clockwise
    w.rt.Frames(1);
    // Force over mass times one step of 0.02 s: 10 / 2 * 0.02 = 0.1.
    EXPECT_NEAR(centred.Velocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
    EXPECT_NEAR(centred.AngularVelocity(), 0.0f, 1e-6f);
    EXPECT_NEAR(offCentre.Velocity().y, 10.0f / 2.0f * 0.02f, 1e-5f);
    EXPECT_GT(offCentre.AngularVelocity(), 0.0f);
    w.rt.Frames(10);
    EXPECT_GT(centred.transform().Position().x, 0.0f);  // the transform follows
    EXPECT_GT(offCentre.transform().EulerAngles().z, 0.0f);
}

TEST(Body2D, ConcaveBodyRestsOnStaticGround) {
    World2D w;
    w.Shape("Ground", {0, 0}, {{-10, -1}, {10, -1}, {10, 0}, {-10, 0}});
    PolygonCollider2D& l = w.Shape("L", {0, 3}, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    l.sceneObject().AddComponent<Body2D>();
    // At 0.02 s a frame this is 3 seconds, time for the L to fall 3 units and settle.
    w.rt.Frames(150);
    const glm::vec3 p = l.transform().Position();
    // The L's outline starts at its own origin and the ground's top is at y = 0, so the object's
    // height is the gap between them.
    EXPECT_NEAR(p.y, 0.0f, 0.05f);  // its bottom edge on the ground
    EXPECT_NEAR(l.attachedBody()->Velocity().y, 0.0f, 0.05f);
}

TEST(PolygonCollider2D, PathsCanBeReadAndRewritten) {
    World2D w;
    w.world.SetGravity({0, 0});
    PolygonCollider2D& shape = w.Shape("Shape", {0, 0}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    w.rt.Frames(1);
    // This is a local copy; the collider changes only when SetPath hands the points back.
    std::vector<glm::vec2> shrunk = shape.GetPath(0);
    for (glm::vec2& p : shrunk) p *= 0.8f;
    shape.SetPath(0, shrunk);
    // An index equal to the path count appends a path. Index 5 below is past the end and is
    // refused.
    shape.SetPath(1, {{3, 3}, {4, 3}, {4, 4}});
    EXPECT_EQ(shape.GetPath(0)[2], glm::vec2(0.8f, 0.8f));
    EXPECT_EQ(shape.PathCount(), 2u);
    EXPECT_EQ(shape.GetTotalPointCount(), 7u);

    ScopedLogCapture log;
    shape.SetPath(0, {{0, 0}, {1, 1}});
    shape.SetPath(5, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(log.Contains("a path needs at least 3 points", LogLevel::Error));
    EXPECT_TRUE(log.Contains("no such path", LogLevel::Error));
    // The refused two-point outline left the earlier square in place.
    EXPECT_EQ(shape.GetPath(0).size(), 4u);
    w.rt.Frames(1);  // rebuilt from the new outlines without trouble
}

TEST(Body2D, KinematicBodyFollowsItsTransformAndPushes) {
    World2D w;
    w.world.SetGravity({0, 0});
    Body2D& pusher = w.Dynamic("Pusher", {-2, 0}, 1.0f);
    pusher.isKinematic = true;
    Body2D& box = w.Dynamic("Box", {0, 0}, 1.0f);
    w.rt.Frames(1);
    for (int i = 0; i < 25; ++i) {
        const glm::vec3 p = pusher.transform().Position();
        // Each target builds on the transform as the last frame left it, so the steps add up only
        // if the transform keeps up with the body: -2 + 25 * 0.1 = 0.5.
        pusher.MovePosition({p.x + 0.1f, p.y});
        w.rt.Frames(1);
    }
    EXPECT_NEAR(pusher.Position().x, 0.5f, 1e-4f);
    // The pusher's right face ends at 0.5 + 0.5 = 1.0, so a box that began at 0 gets this far only
    // by being pushed.
    EXPECT_GT(box.Position().x, 1.0f - 0.05f);  // pushed ahead of it
}

}  // namespace
}  // namespace engine::testing
