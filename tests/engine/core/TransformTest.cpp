/*
 * Checks the transform's conventions and its bookkeeping: how Euler angles become a rotation, how
 * a child's world pose follows its parent, and which changes count as writes. The axes are x to
 * the right, y up and z forward, with angles in degrees. The first tests work on bare quaternions,
 * the others on objects in a test runtime's scene. World poses are cached, so a change to a parent
 * must reach children whose pose has already been read.
 */
#include "engine/core/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {
// The tolerance is absolute and applies to each component, so it suits values of the size used
// here, up to a few hundred.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}
}  // namespace

TEST(Transform, QuarterTurnAboutUpTakesForwardToRight) {
    const glm::quat q = Transform::QuatFromEuler({0, 90, 0});
    ExpectNear(q * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 0, -1});
}

TEST(Transform, EulerAppliesZThenXThenY) {
    const glm::vec3 e{30, 45, 60};
    // In a quaternion product the rightmost factor acts first, so this turns about z by 60, then x
    // by 30, then y by 45.
    const glm::quat expected = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
    const glm::quat q = Transform::QuatFromEuler(e);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1. The
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-5f);
    ExpectNear(Transform::EulerFromQuat(q), e);
}

TEST(Transform, EulerRoundTrips) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 200, 10}, {300, 45, 270}, {0, 359, 0}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = Transform::QuatFromEuler(e);
        // Compares rotations and not angles, since one rotation has several sets of angles: 300
        // about x is the same turn as -60.
        const glm::quat back = Transform::QuatFromEuler(Transform::EulerFromQuat(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Transform, WorldPoseFollowsParentAndSurvivesReparenting) {
    TestRuntime rt;
    SceneObject& parent = rt.scene().CreateObject("parent");
    SceneObject& child = parent.CreateChild("child");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    child.transform().SetLocalPosition({0, 0, 2});  // two metres ahead of the parent
    // The parent's quarter turn takes the local (0, 0, 2) to (2, 0, 0), and its position adds 10
    // on x.
    ExpectNear(child.transform().Position(), {12, 0, 0});
    ExpectNear(child.transform().Forward(), {1, 0, 0});

    // Detaching keeps the world pose, so the local position must be rewritten from (0, 0, 2) to
    // (12, 0, 0). The child also has to become findable in the scene without its parent.
    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().Position(), {12, 0, 0});
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(rt.scene().Find("child"), &child);
}

TEST(Transform, LookAtAndRotateAround) {
    TestRuntime rt;
    Transform& t = rt.scene().CreateObject("t").transform();
    t.LookAt({5, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    t.SetPosition({1, 0, 0});
    // The point, not just the facing, moves around the pivot: a quarter turn about y takes (1, 0,
    // 0) to (0, 0, -1).
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.Position(), {0, 0, -1});
}

TEST(Transform, SimulationWritesAreNotCountedButParentMovesAre) {
    TestRuntime rt;
    SceneObject& parent = rt.scene().CreateObject("parent");
    Transform& child = parent.CreateChild("child").transform();
    const auto before = child.writeCount();
    // The quaternion's first argument is w, so this is no rotation. The pose must take effect
    // while the count stays as it was, which lets a reader of the count tell such a sync from
    // other writes.
    child.SyncWorldPose({1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(child.writeCount(), before);
    ExpectNear(child.Position(), {1, 2, 3});
    parent.transform().SetPosition({5, 0, 0});
    EXPECT_GT(child.writeCount(), before);
}

TEST(Transform, LocalPoseSetsAllThreeAsOneWriteAndMovesChildren) {
    TestRuntime rt;
    SceneObject& parent = rt.scene().CreateObject("parent");
    Transform& child = parent.CreateChild("child").transform();
    child.SetLocalPosition({0, 0, 1});
    // This read matters: without a cached pose, the later check could pass even if the parent's
    // change failed to reach the child.
    ExpectNear(child.Position(), {0, 0, 1});  // the world pose is cached now
    const auto parentWrites = parent.transform().writeCount();
    const auto childWrites = child.writeCount();

    const glm::quat quarterTurn = Transform::QuatFromEuler({0, 90, 0});
    // The rotation is passed at twice unit length on purpose, and the next check expects it to be
    // stored normalised.
    parent.transform().SetLocalPose({1, 0, 0}, quarterTurn * 2.0f, glm::vec3(2.0f));

    EXPECT_NEAR(glm::length(parent.transform().LocalRotation()), 1.0f, 1e-6f);
    ExpectNear(parent.transform().LocalScale(), glm::vec3(2.0f));
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by 1 on x.
    ExpectNear(child.Position(), {3, 0, 0});  // one metre ahead, doubled and turned to +x
    EXPECT_EQ(parent.transform().writeCount(), parentWrites + 1);
    // Position, rotation and scale all changed, yet the parent and its child each count exactly
    // one write. Three separate setters would be free to count three.
    EXPECT_EQ(child.writeCount(), childWrites + 1);
}
