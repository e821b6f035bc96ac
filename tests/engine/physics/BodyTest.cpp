// Body: forces, drag, explosion, constraints, kinematic motion and transform writes.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StateHasher.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

constexpr float kStep = 0.02f;

TEST(Body, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        glm::vec3 argument;
        float velocityAtOnce;  // before any step
        float velocityAfterStep;
    };
    // A 2 kg body, no gravity, no drag.
    for (const Case& c : {Case{ForceMode::Force, {10, 0, 0}, 0.0f, 10.0f / 2.0f * kStep},
                          Case{ForceMode::Acceleration, {10, 0, 0}, 0.0f, 10.0f * kStep},
                          Case{ForceMode::Impulse, {10, 0, 0}, 5.0f, 5.0f},
                          Case{ForceMode::VelocityChange, {10, 0, 0}, 10.0f, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsScene s;
        auto& body = *s.Ball("Ball", {0, 0, 0}).GetComponent<Body>();
        body.mass = 2.0f;
        body.drag = 0.0f;
        s.Frames(1);
        body.AddForce(c.argument, c.mode);
        EXPECT_NEAR(body.Velocity().x, c.velocityAtOnce, 1e-4f);
        s.Frames(1);
        EXPECT_NEAR(body.Velocity().x, c.velocityAfterStep, 1e-4f);
        s.Frames(1);  // a continuous force acted for one step only
        EXPECT_NEAR(body.Velocity().x, c.velocityAfterStep, 1e-4f);
    }
}

TEST(Body, DragLosesItsFractionOfVelocityPerSecond) {
    PhysicsScene s;
    auto& body = *s.Ball("Ball", {0, 0, 0}).GetComponent<Body>();
    body.drag = 1.0f;
    s.Frames(1);
    body.SetVelocity({10, 0, 0});
    s.Frames(50);  // one second
    EXPECT_NEAR(body.Velocity().x, 10.0f * std::pow(1.0f - 1.0f * kStep, 50.0f), 1e-3f);
}

TEST(Body, ExplosionPushesAwayWithLinearFalloff) {
    PhysicsScene s;
    const float radius = 20.0f;
    auto& near = *s.Ball("Near", {5, 0, 0}).GetComponent<Body>();
    auto& mid = *s.Ball("Mid", {0, 0, 10}).GetComponent<Body>();
    auto& beyond = *s.Ball("Beyond", {-30, 0, 0}).GetComponent<Body>();
    s.Frames(1);
    for (Body* b : {&near, &mid, &beyond}) b->AddExplosionForce(100.0f, {0, 0, 0}, radius, 0.0f, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(near.Velocity()), 100.0f * (1.0f - 5.0f / radius), 1e-3f);
    EXPECT_NEAR(glm::length(mid.Velocity()), 100.0f * (1.0f - 10.0f / radius), 1e-3f);
    EXPECT_GT(near.Velocity().x, 0.0f);  // away from the centre
    EXPECT_GT(mid.Velocity().z, 0.0f);
    EXPECT_EQ(beyond.Velocity(), glm::vec3(0.0f));

    // The upwards modifier lowers the centre: the push also lifts.
    auto& lifted = *s.Ball("Lifted", {5, 0, 5}).GetComponent<Body>();
    s.Frames(1);
    lifted.AddExplosionForce(100.0f, {5, 0, 0}, radius, 2.0f, ForceMode::Impulse);
    EXPECT_GT(lifted.Velocity().y, 0.0f);
    EXPECT_GT(lifted.Velocity().z, lifted.Velocity().y);
}

TEST(Body, ConstraintsFreezeAxes) {
    PhysicsScene s(true);
    auto& upright = *s.Box("Upright", {0, 0, 0}, {1, 1, 1}, Kind::Dynamic).GetComponent<Body>();
    upright.SetConstraints(BodyConstraints::FreezeRotationX | BodyConstraints::FreezeRotationZ |
                           BodyConstraints::FreezePositionY);
    s.Frames(1);
    upright.AddTorque({50, 50, 50}, ForceMode::Impulse);
    s.Frames(10);
    const glm::vec3 spin = upright.AngularVelocity();
    EXPECT_EQ(spin.x, 0.0f);
    EXPECT_EQ(spin.z, 0.0f);
    EXPECT_GT(spin.y, 0.0f);
    EXPECT_NEAR(upright.Position().y, 0.0f, 1e-5f);  // gravity does not pull a frozen axis
}

TEST(Body, SpinIsClampedToMaxAngularVelocity) {
    PhysicsScene s;
    auto& body = *s.Ball("Ball", {0, 0, 0}).GetComponent<Body>();
    body.maxAngularVelocity = 3.0f;
    s.Frames(1);
    body.AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
    s.Frames(1);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 3.0f, 1e-4f);
}

TEST(Body, DynamicBodyDrivesItsTransform) {
    PhysicsScene s(true);
    SceneObject& ball = s.Ball("Ball", {0, 10, 0});
    s.Frames(50);
    EXPECT_LT(ball.transform().Position().y, 6.0f);  // about 4.9 m fallen in a second
    EXPECT_GT(ball.transform().Position().y, 4.5f);
    EXPECT_EQ(ball.transform().Position(), ball.GetComponent<Body>()->Position());
}

// A mover that walks its kinematic body forward at a set speed up to a stop.
class Mover : public ComponentOf<Mover> {
public:
    float speed = 10.0f;
    float stopX = 0.0f;
    void OnPhysicsStep() override {
        Body* body = GetComponent<Body>();
        const glm::vec3 p = transform().Position();
        body->MovePosition({std::min(p.x + speed * Time::FixedDeltaTime(), stopX), p.y, p.z});
    }
};

TEST(Body, KinematicMoverPushesWithoutTunnellingThroughAWall) {
    PhysicsScene s;
    SceneObject& ball = s.Ball("Ball", {0, 0, 0});
    SceneObject& mover = s.rt.scene().CreateObject("Mover");
    mover.transform().SetPosition({-1.2f, 0, 0});
    mover.AddComponent<Body>().isKinematic = true;
    auto& capsule = mover.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.direction = CapsuleDirection::Y;
    auto& walker = mover.AddComponent<Mover>();
    walker.speed = 12.0f;
    walker.stopX = 2.8f;  // leaves just room for the ball before the wall
    s.Box("Wall", {4.5f, 0, 0}, {0.3f, 10, 10});
    float farthest = -100.0f;
    float fastest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        s.Frames(1);
        farthest = std::max(farthest, ball.transform().Position().x);
        fastest = std::max(fastest, ball.GetComponent<Body>()->Velocity().x);
    }
    EXPECT_GT(fastest, 10.0f);           // really pushed, faster than the wall is thick per step
    EXPECT_LT(farthest, 4.35f - 0.45f);  // never into the wall
    EXPECT_GT(ball.transform().Position().x, 3.0f);
}

TEST(Body, MovePositionOfAKinematicBodyIsFollowedWithAVelocity) {
    PhysicsScene s;
    auto& body = *s.Box("Enemy", {0, 0, 0}, {1, 1, 1}, Kind::Kinematic).GetComponent<Body>();
    s.Frames(1);
    body.MovePosition({0.1f, 0, 0});
    s.Frames(1);
    EXPECT_NEAR(body.Velocity().x, 0.1f / kStep, 1e-3f);
    EXPECT_NEAR(body.Position().x, 0.1f, 1e-6f);
    body.transform().SetPosition({50, 0, 0});  // a write: a teleport
    s.Frames(1);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
}

TEST(Body, MoveRotationTurnsADynamicBodyAtOnce) {
    PhysicsScene s;
    auto& body = *s.Ball("Sheep", {0, 0, 0}).GetComponent<Body>();
    s.Frames(1);
    body.SetVelocity({0, 0, 1});
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    body.MoveRotation(turned);
    EXPECT_NEAR(glm::dot(body.Rotation(), turned), 1.0f, 1e-5f);
    EXPECT_NEAR(body.transform().Forward().x, 1.0f, 1e-5f);
    s.Frames(1);
    EXPECT_NEAR(glm::dot(body.Rotation(), turned), 1.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().z, 1.0f, 1e-5f);  // velocity kept
}

TEST(Body, SwitchingKinematicOffThrowsTheBody) {
    PhysicsScene s;
    auto& body = *s.Box("Enemy", {0, 0, 0}, {1, 1, 1}, Kind::Kinematic).GetComponent<Body>();
    s.Frames(2);
    // As a dying enemy does: fields written directly, then velocity and a push.
    body.isKinematic = false;
    body.detectCollisions = false;
    body.SetVelocity({0, 0, 0});
    body.AddExplosionForce(800.0f, {0, 0, -2}, 20.0f, 2.0f, ForceMode::Force);
    s.Frames(1);
    EXPECT_GT(body.Velocity().z, 0.0f);
    EXPECT_GT(body.Velocity().y, 0.0f);
    body.SetKinematic(true);
    s.Frames(1);
    const glm::vec3 parked = body.Position();
    s.Frames(5);
    EXPECT_EQ(body.Position(), parked);
}

TEST(Body, AnObjectEnabledAgainStartsAtRestWhereItWasPlaced) {
    PhysicsScene s;
    SceneObject& enemy = s.Ball("Enemy", {0, 0, 0});
    s.Frames(1);
    enemy.GetComponent<Body>()->SetVelocity({5, 0, 0});
    s.Frames(5);
    enemy.SetActive(false);  // back to the pool
    enemy.transform().SetPosition({-20, 0, 0});
    enemy.SetActive(true);  // spawned at a marker
    s.Frames(1);
    EXPECT_EQ(enemy.GetComponent<Body>()->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(enemy.transform().Position(), glm::vec3(-20, 0, 0));
}

TEST(Body, InvalidAuthoredValuesAreReportedAndCorrected) {
    PhysicsScene s;
    ScopedLogCapture log;
    SceneObject& wall = s.Box("Wall", {0, 0, 0}, {-2, 1, 1});
    auto& body = *s.Ball("Ball", {5, 0, 0}).GetComponent<Body>();
    body.mass = -1.0f;
    s.Frames(1);
    EXPECT_TRUE(log.Contains("scene 'Test': object 'Wall': BoxCollider field 'size'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("object 'Ball': Body field 'mass'", LogLevel::Error));
    EXPECT_EQ(wall.GetComponent<BoxCollider>()->size, glm::vec3(2, 1, 1));
    EXPECT_EQ(body.mass, 1.0f);
}

// Two runs of the same scene and pushes end in the same state; a different push does not.
TEST(Body, SameRunsHashAlikeAndBodyStateCountsInTheHash) {
    const auto run = [](float push) {
        PhysicsScene s(true);
        s.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        for (int i = 0; i < 5; ++i) s.Ball("Ball", {0.3f * i, 1.0f + 1.1f * i, 0.1f * i});
        s.Frames(1);
        s.rt.scene().Root(1).GetComponent<Body>()->AddForce({push, 0, 0}, ForceMode::Impulse);
        s.Frames(100);
        return s.rt.runtime().StateHash();
    };
    EXPECT_EQ(run(3.0f), run(3.0f));
    EXPECT_NE(run(3.0f), run(3.5f));

    PhysicsScene s;
    auto& body = *s.Ball("Ball", {0, 0, 0}).GetComponent<Body>();
    s.Frames(1);
    StateHasher before;
    body.HashState(before);
    body.SetAngularVelocity({0, 1, 0});  // not visible in any transform yet
    StateHasher after;
    body.HashState(after);
    EXPECT_NE(after.Value(), before.Value());
}

// A body takes the colliders of its object and of descendants with no body of their
// own; a descendant with its own body is a separate body.
TEST(Body, CompoundTakesDescendantsWithoutABodyOfTheirOwn) {
    PhysicsScene s;
    SceneObject& cart = s.Ball("Cart", {0, 0, 0}, 0.5f, Kind::Kinematic);
    SceneObject& bumper = cart.CreateChild("Bumper");
    bumper.transform().SetLocalPosition({2, 0, 0});
    bumper.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    SceneObject& rider = cart.CreateChild("Rider");
    rider.transform().SetLocalPosition({-2, 0, 0});
    rider.AddComponent<Body>().isKinematic = true;
    rider.CreateChild("Hat").AddComponent<SphereCollider>().radius = 0.3f;
    SceneObject& left = s.Box("Left", {-2.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    SceneObject& right = s.Box("Right", {2.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto& leftSide = PhysicsScene::Record(left);
    auto& rightSide = PhysicsScene::Record(right);
    // Kinematic bodies against static colliders: looked at while the bodies are heard.
    PhysicsScene::Record(cart);
    PhysicsScene::Record(rider);
    s.Frames(2);
    ASSERT_EQ(rightSide.Contacts(), 1);
    EXPECT_EQ(rightSide.received[0].otherCollider, "Bumper");
    EXPECT_EQ(rightSide.received[0].otherObject, "Cart");
    ASSERT_EQ(leftSide.Contacts(), 1);
    EXPECT_EQ(leftSide.received[0].otherCollider, "Hat");
    EXPECT_EQ(leftSide.received[0].otherObject, "Rider");
    EXPECT_EQ(s.world.BodyCount(), 2u);
}

// A body with one collider uses its shape where it sits (off the origin, on a child);
// a second collider makes a compound, and the body stays where it was.
TEST(Body, ALoneColliderOffTheOriginTouchesWhereItSits) {
    for (Kind kind : {Kind::Kinematic, Kind::Dynamic}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PhysicsScene s;
        SceneObject& cart = s.rt.scene().CreateObject("Cart");
        cart.AddComponent<Body>().isKinematic = kind == Kind::Kinematic;
        SceneObject& bumper = cart.CreateChild("Bumper");
        bumper.transform().SetLocalPosition({2, 0, 0});
        bumper.AddComponent<SphereCollider>().center = {0.4f, 0, 0};  // reaches x = 2.9
        SceneObject& wall = s.Box("Wall", {3.0f, 0, 0}, {0.4f, 4, 4});
        auto& wallSide = PhysicsScene::Record(wall);
        PhysicsScene::Record(cart);  // heard, so the kinematic cart meets the wall too
        s.Frames(1);
        ASSERT_EQ(wallSide.Contacts(), 1);
        EXPECT_EQ(wallSide.received[0].otherCollider, "Bumper");
        EXPECT_EQ(wallSide.received[0].otherObject, "Cart");
        Body& body = *cart.GetComponent<Body>();
        EXPECT_LT(glm::length(body.Position()), 0.2f);  // pushed out of the wall at most

        const glm::vec3 before = body.Position();
        cart.CreateChild("Seat").AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        s.Frames(1);
        EXPECT_LT(glm::length(body.Position() - before), 0.05f);
        EXPECT_LT(glm::length(cart.transform().Position() - before), 0.05f);
    }
}

TEST(Body, ABodyAddedLaterTakesOverStaticColliders) {
    PhysicsScene s(true);
    SceneObject& crate = s.Box("Crate", {0, 5, 0}, {1, 1, 1});
    s.Frames(5);
    EXPECT_EQ(crate.transform().Position().y, 5.0f);  // static: stays
    crate.AddComponent<Body>();
    s.Frames(25);
    EXPECT_LT(crate.transform().Position().y, 4.0f);  // now it falls
}

// A settled piece of a broken obstacle: kinematic or static, its collider switched to a
// trigger, so the sheep passes through it and the piece reports the entry.
TEST(Body, ColliderSwitchedToTriggerStopsBlocking) {
    for (Kind kind : {Kind::Kinematic, Kind::Static}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PhysicsScene s;
        SceneObject& piece = s.Box("Piece", {2, 0, 0}, {1, 1, 1}, kind);
        SceneObject& sheep = s.Ball("Sheep", {0, 0, 0});
        auto& pieceSide = PhysicsScene::Record(piece);
        s.Frames(1);
        piece.GetComponent<BoxCollider>()->SetTrigger(true);
        sheep.GetComponent<Body>()->SetVelocity({5, 0, 0});
        s.Frames(40);
        EXPECT_GT(sheep.transform().Position().x, 3.0f);
        EXPECT_EQ(pieceSide.Triggers(), 1);
        EXPECT_EQ(pieceSide.Contacts(), 0);
    }
}

// A body switched off stays out of the simulation: under gravity it does not fall, a ball
// rolling through its place meets nothing, and switched on it goes on from where it was.
// Destroyed while off, it is simply gone.
TEST(Body, ABodySwitchedOffIsNotSimulatedAndMeetsNothing) {
    PhysicsScene s(true);
    SceneObject& crate = s.Box("Crate", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
    SceneObject& spare = s.Box("Spare", {0, 5, 3}, {1, 1, 1}, Kind::Kinematic, true);
    SceneObject& ball = s.Ball("Ball", {-3, 5, 1.5f}, 1.0f);
    ball.GetComponent<Body>()->useGravity = false;
    auto& ballSide = PhysicsScene::Record(ball);
    s.Frames(1);
    crate.SetActive(false);
    crate.GetComponent<Body>()->WakeUp();  // no effect while off
    spare.SetActive(false);
    ball.GetComponent<Body>()->SetVelocity({5, 0, 0});
    s.Frames(60);
    EXPECT_GT(ball.transform().Position().x, 2.9f);  // unslowed
    EXPECT_TRUE(ballSide.received.empty());

    crate.SetActive(true);
    s.Frames(1);
    EXPECT_NEAR(crate.transform().Position().y, 5.0f, 0.01f);
    EXPECT_GT(crate.GetComponent<Body>()->Velocity().y, -0.5f);  // one step of falling
    DestroyImmediate(spare);
    s.Frames(2);
    EXPECT_EQ(s.world.BodyCount(), 2u);
}

}  // namespace
}  // namespace engine::testing
