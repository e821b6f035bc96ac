#include "base_module/camera/CameraFollower.h"
#include "base_module/camera/CameraFraming.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/render/Camera.h"
#include "game/game/CameraRotator.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

using base_module::CameraFollower;
using game::CameraRotator;

namespace {

constexpr float kEps = 1e-4f;

// A rig at (0, 10, -10) following a target at the origin, with an orthographic camera
// of size 12 and a rotator orbiting the target at 90 degrees per second toward size 6;
// optionally a framing of whatever ground there is.
struct Rig {
    engine::testing::TestRuntime rt;  // 0.02 s frames
    engine::SceneObject* target = nullptr;
    engine::SceneObject* rig = nullptr;
    CameraFollower* follower = nullptr;
    CameraRotator* rotator = nullptr;
    engine::Camera* camera = nullptr;

    explicit Rig(bool withTarget = true, bool freezeY = false, bool withFraming = false) {
        target = &rt.scene().CreateObject("Target");
        rig = &rt.scene().CreateObject("Rig");
        rig->SetActive(false);  // fields first, then creation
        rig->transform().SetPosition({0, 10, -10});
        rig->transform().SetEulerAngles({45, 0, 0});
        camera = &rig->AddComponent<engine::Camera>();
        camera->orthographicSize = 12.0f;
        follower = &rig->AddComponent<CameraFollower>();
        follower->freezeY = freezeY;
        if (withTarget) follower->followTarget = &target->transform();
        if (withFraming) rig->AddComponent<base_module::CameraFraming>();
        rotator = &rig->AddComponent<CameraRotator>();
        rotator->follower = follower;
        rotator->target = &target->transform();
        rotator->rotateCameraSize = 6.0f;
        rotator->rotateSpeed = 90.0f;
        rig->SetActive(true);
    }
    glm::vec3 Position() const { return rig->transform().Position(); }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

}  // namespace

TEST(CameraFollower, KeepsTheOffsetOnUnfrozenAxesOnly) {
    struct Case {
        bool withTarget;
        bool freezeY;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {false, false, {0, 10, -10}},  // nothing to follow: stays
        {true, false, {3, 12, -6}},    // offset (0, -10, 10) kept on every axis
        {true, true, {3, 10, -6}},     // height kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freezeY ? "freezeY" : (c.withTarget ? "free" : "no target"));
        Rig r(c.withTarget, c.freezeY);
        r.target->transform().SetPosition({3, 2, 4});
        r.rt.Frames(1);
        ExpectNear(r.Position(), c.expected);
    }
}

TEST(CameraFollower, NullTargetKeepsTheOffsetAndStops) {
    Rig r;
    r.follower->SetFollowTarget(nullptr);
    r.target->transform().SetPosition({5, 0, 5});
    r.rt.Frames(1);
    ExpectNear(r.Position(), {0, 10, -10});
    ExpectNear(r.follower->Offset(), {0, -10, 10});
}

TEST(CameraRotator, OrbitsClockwiseAndZoomsAtTenUnitsASecond) {
    Rig r;
    const glm::quat start = r.rig->transform().Rotation();
    r.rotator->StartRotate();
    r.rotator->StartRotate();  // twice is once
    EXPECT_FALSE(r.follower->follow);
    r.rt.Frames(1);  // 0.02 s: 1.8 degrees, size 12 -> 11.8
    const float theta = glm::radians(1.8f);
    ExpectNear(r.Position(), {-10 * std::sin(theta), 10, -10 * std::cos(theta)});
    EXPECT_NEAR(r.camera->orthographicSize, 11.8f, kEps);
    const glm::quat turned = glm::angleAxis(theta, glm::vec3(0, 1, 0)) * start;
    EXPECT_NEAR(std::fabs(glm::dot(r.rig->transform().Rotation(), turned)), 1.0f, kEps);

    r.rt.Frames(49);  // one second in all: a quarter turn, and the zoom has arrived
    ExpectNear(r.Position(), {-10, 10, 0});
    EXPECT_FLOAT_EQ(r.camera->orthographicSize, 6.0f);

    engine::Time::SetScale(0.0f);  // paused: neither turns nor zooms
    r.rt.Frames(5);
    ExpectNear(r.Position(), {-10, 10, 0});
}

TEST(CameraRotator, ResetSnapsBackAndTheFollowerReturnsNextFrame) {
    Rig r(true, true);
    const glm::quat start = r.rig->transform().Rotation();
    r.rotator->StartRotate();
    r.rt.Frames(10);
    r.rig->transform().SetPosition(r.Position() + glm::vec3(0, 3, 0));  // a frozen axis moved meanwhile
    r.rotator->ResetRotation();
    EXPECT_FALSE(r.rotator->IsRotating());
    EXPECT_TRUE(r.follower->follow);
    EXPECT_FLOAT_EQ(r.camera->orthographicSize, 12.0f);
    EXPECT_NEAR(std::fabs(glm::dot(r.rig->transform().Rotation(), start)), 1.0f, kEps);
    r.rt.Frames(1);
    ExpectNear(r.Position(), {0, 13, -10});  // x and z follow again; y stays where it was left

    Rig fresh;  // a reset without an orbit restores the same
    fresh.follower->follow = false;
    fresh.rotator->ResetRotation();
    EXPECT_TRUE(fresh.follower->follow);
    EXPECT_FLOAT_EQ(fresh.camera->orthographicSize, 12.0f);
}

TEST(CameraRotator, WithAFramingTheZoomScalesAndResetRefits) {
    Rig r(true, false, true);
    r.rt.scene().CreateObject("Ground").AddComponent<engine::NavMeshSource>().size = {16, 0.2f, 16};
    r.target->transform().SetPosition({5, 0, -4});  // off the middle of the arena's view
    base_module::CameraFraming& framing = *r.rotator->Framing();
    r.rt.Frames(1);
    const float fitted = r.camera->orthographicSize;
    ASSERT_GT(std::fabs(fitted - 12.0f), 1.0f) << "the ground should not fit size 12 by chance";
    const glm::vec3 framedAt = r.Position();

    r.rotator->StartRotate();
    EXPECT_NEAR(r.rotator->ZoomGoal(), 6.0f * fitted / 12.0f, kEps);  // the authored zoom halves the view
    r.rt.Frames(200);
    EXPECT_NEAR(r.camera->orthographicSize, 6.0f * fitted / 12.0f, kEps);
    EXPECT_FALSE(framing.fit);
    const glm::vec3 shot = r.camera->WorldToViewportPoint(r.target->transform().Position(), 720.0f / 1280.0f);
    EXPECT_NEAR(shot.x, 0.5f, kEps);  // the sheep in the middle of the shot, orbit or not
    EXPECT_NEAR(shot.y, 0.5f, kEps);

    r.rotator->ResetRotation();
    EXPECT_TRUE(framing.fit);
    EXPECT_NEAR(r.camera->orthographicSize, fitted, kEps);
    ExpectNear(r.Position(), framedAt);
}
