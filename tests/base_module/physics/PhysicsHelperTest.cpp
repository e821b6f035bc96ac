/*
 * Checks the PhysicsHelper functions against a small simulated world and against geometry worked
 * out by hand. The force and torque cases put a ball into a fresh runtime, call a helper and then
 * step one frame, because the effect appears in the body's velocity only after the step. The
 * rotation vector, centre and plane normal cases need no runtime and compare return values
 * directly.
 */
#include "base_module/physics/PhysicsHelper.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <vector>

using namespace base_module;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " axis " << i;
}

// A free-floating 1 kg ball without drag or gravity, already in the world.
struct Ball {
    explicit Ball(engine::testing::TestRuntime& rt) {
        engine::SceneObject& obj = rt.scene().CreateObject("Ball");
        obj.AddComponent<engine::SphereCollider>();
        body = &obj.AddComponent<engine::Body>();
        body->mass = 1.0f;
        body->drag = 0.0f;
        body->useGravity = false;
        rt.Frames(1);
    }
    engine::Body* body = nullptr;
};

}  // namespace

TEST(PhysicsHelper, ForceToReachVelocityPushesAlongTheTargetOnly) {
    struct Case {
        const char* name;
        glm::vec3 start, target;
        float force;
        glm::vec3 expectedForce;  // newtons on 1 kg for one 0.02 s step
    };
    // The helper looks at the speed still lacking along the target direction. From 1 to 2 m/s that
    // is 1 N, while a start along z has no part along x, so the full 2 N applies and the z speed
    // stays. In the clamped row 100 N over 0.02 s on 1 kg gives exactly 2 m/s, so even a huge
    // force does not overshoot.
    const Case cases[] = {
        {"at rest", {0, 0, 0}, {2, 0, 0}, 1.0f, {2, 0, 0}},
        {"already there", {2, 0, 0}, {2, 0, 0}, 1.0f, {0, 0, 0}},
        {"half way", {1, 0, 0}, {2, 0, 0}, 1.0f, {1, 0, 0}},
        {"across is not corrected", {0, 0, 1}, {2, 0, 0}, 1.0f, {2, 0, 0}},
        {"zero force", {0, 0, 0}, {2, 0, 0}, 0.0f, {0, 0, 0}},
        {"zero target", {1, 0, 0}, {0, 0, 0}, 1.0f, {0, 0, 0}},
        {"force clamped to mass per step", {0, 0, 0}, {2, 0, 0}, 500.0f, {100, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::testing::TestRuntime rt;
        Ball ball(rt);
        ball.body->SetVelocity(c.start);
        PhysicsHelper::ApplyForceToReachVelocity(*ball.body, c.target, c.force);
        rt.Frames(1);
        // With 1 kg the speed gained is force times step: from rest, 2 N * 0.02 s gives 0.04 m/s.
        ExpectNear(ball.body->Velocity(), c.start + c.expectedForce * 0.02f, 1e-4f, c.name);
    }
}

TEST(PhysicsHelper, TorqueToReachRpsSpinsAboutTheAxisAndRaisesTheLimit) {
    engine::testing::TestRuntime rt;
    Ball ball(rt);
    ball.body->angularDrag = 0.05f;
    const glm::quat aboutY = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    PhysicsHelper::ApplyTorqueToReachRPS(*ball.body, aboutY, 1.0f);
    // One turn per second is 2π rad/s, so the expected limit is about 7.28. It is read before the
    // frame because the call itself raises it, while the spin needs a step.
    EXPECT_NEAR(ball.body->maxAngularVelocity, 2 * glm::pi<float>() + 1.0f, 1e-4f);
    rt.Frames(1);
    const glm::vec3 spin = ball.body->AngularVelocity();
    EXPECT_GT(spin.y, 0.0f);
    EXPECT_NEAR(spin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-5f);

    // No axis (the identity) and no force do nothing.
    Ball still(rt);
    PhysicsHelper::ApplyTorqueToReachRPS(*still.body, glm::quat(1, 0, 0, 0), 1.0f);
    PhysicsHelper::ApplyTorqueToReachRPS(*still.body, aboutY, 1.0f, 0.0f);
    rt.Frames(1);
    EXPECT_EQ(still.body->AngularVelocity(), glm::vec3(0.0f));
}

TEST(PhysicsHelper, RotationVectorRoundTrip) {
    const glm::quat quarterZ = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
    const glm::vec3 v = PhysicsHelper::QuaternionToAngularVelocity(quarterZ);
    ExpectNear(v, {0, 0, glm::half_pi<float>()}, 1e-5f, "rotation vector");
    const glm::quat back = PhysicsHelper::AngularVelocityToQuaternion(v);
    // A quaternion and its negative describe the same rotation, so a dot product of -1 counts as a
    // match too.
    EXPECT_NEAR(std::abs(glm::dot(back, quarterZ)), 1.0f, 1e-6f);
    EXPECT_EQ(PhysicsHelper::AngularVelocityToQuaternion(glm::vec3(0.0f)), glm::quat(1, 0, 0, 0));
}

TEST(PhysicsHelper, CenterAndPlaneNormal) {
    const std::vector<glm::vec3> pair{{0, 0, 0}, {2, 4, 6}};
    ExpectNear(PhysicsHelper::GetCenter(pair), {1, 2, 3}, 1e-6f, "centre");
    EXPECT_EQ(PhysicsHelper::GetCenter({}), glm::vec3(0.0f));

    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        glm::vec3 normal;
    };
    // Two points or points on one line fix no plane, and up is expected for them. The slope is the
    // plane -x/2 + z = 0, so its normal is (-0.5, 0, 1) scaled to length one. The comparison
    // includes the sign, so a flipped normal fails.
    const Case cases[] = {
        {"floor at y = 5", {{0, 5, 0}, {3, 5, 1}, {-2, 5, 4}, {1, 5, -3}}, {0, 1, 0}},
        {"two points", pair, {0, 1, 0}},
        {"wall at x = 2", {{2, 0, 0}, {2, 1, 0}, {2, 0, 1}, {2, 3, 2}}, {1, 0, 0}},
        {"slope z = x / 2", {{0, 0, 0}, {2, 0, 1}, {0, 2, 0}, {2, 2, 1}}, glm::normalize(glm::vec3(-0.5f, 0, 1))},
        {"one line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 0}},
    };
    for (const Case& c : cases) ExpectNear(PhysicsHelper::GetNormal(c.points), c.normal, 1e-5f, c.name);
}
