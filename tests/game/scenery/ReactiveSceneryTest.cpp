// Haystacks, trees and breakable obstacles in a real physics world, struck by a
// stand-in sheep: only the horns count; broken pieces fly off and freeze as triggers.
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/scenery/DestroyableObstacles.h"
#include "game/scenery/DestroyablePart.h"
#include "tests/game/scenery/SceneryFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::testing {
namespace {

// At 0.02 s a frame this is 0.1 units a frame, so 40 frames carry a free body 4 units, from z = -3
// to z = 1 and past a prop at the origin.
const glm::vec3 kTowardPropFromSouth{0.0f, 0.0f, 5.0f};

TEST(ReactiveScenery, PropsShakeAndShedOnlyUnderHornStrikes) {
    struct Case {
        const char* prop;
        const char* effect;
        const char* hornsTag;
        bool shakes;
    };
    const Case cases[] = {
        {"Haystack", "Straw", "Horns", true},
        {"Haystack", "Straw", "Untagged", false},
        {"Tree", "Leaves", "Horns", true},
        {"Tree", "Leaves", "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.prop << " struck by a collider tagged " << c.hornsTag);
        SceneryFixture f;
        engine::SceneObject& prop = f.Place(c.prop, {0, 0, 0});
        auto* animator = prop.GetComponent<engine::Animator>();
        auto* effect = prop.Find(c.effect)->GetComponent<engine::ParticleSystem>();
        engine::Body& sheep = f.Striker({0, 0, -3}, kTowardPropFromSouth, c.hornsTag);
        bool shook = false;
        // Polled every frame because the shake ends by itself; a single look after 40 frames could
        // miss it. The untagged cases run all 40 frames.
        for (int frame = 0; frame < 40 && !shook; ++frame) {
            f.Frames(1);
            shook = animator->IsInState("Shake");
        }
        EXPECT_EQ(shook, c.shakes);
        EXPECT_EQ(effect->IsAlive(), c.shakes);
        // The prop stands solid either way: the sheep was stopped in front of it.
        EXPECT_LT(sheep.Position().z, -0.3f);
    }
}

TEST(ReactiveScenery, EveryStrikeShakesAgain) {
    SceneryFixture f;
    auto* animator = f.Place("Haystack", {0, 0, 0}).GetComponent<engine::Animator>();
    engine::Body& sheep = f.Striker({0, 0, -3}, kTowardPropFromSouth, "Horns");
    for (int strike = 1; strike <= 2; ++strike) {
        SCOPED_TRACE(::testing::Message() << "strike " << strike);
        // The frame between the move and the push lets physics see the sheep apart from the
        // haystack, so the next hit begins a new contact.
        if (strike > 1) {
            sheep.transform().SetPosition({0, 0, -3});
            f.Frames(1);
            sheep.SetVelocity(kTowardPropFromSouth);
        }
        bool shook = false;
        for (int frame = 0; frame < 40 && !shook; ++frame) {
            f.Frames(1);
            shook = animator->IsInState("Shake");
        }
        EXPECT_TRUE(shook);
        // The shake must be over before the next round, or that round could pass on the first
        // shake still playing.
        f.Seconds(1.0f);
        EXPECT_TRUE(animator->IsInState("Idle"));
    }
}

// Gathers the pieces from the obstacle's hierarchy. The pointers are borrowed from the scene.
std::vector<DestroyablePart*> Pieces(engine::SceneObject& obstacle) {
    std::vector<DestroyablePart*> parts;
    obstacle.GetComponentsInChildren<DestroyablePart>(parts);
    return parts;
}

TEST(ReactiveScenery, BodyContactLeavesObstacleWhole) {
    SceneryFixture f;
    engine::SceneObject& obstacle = f.Place("BreakableObstacle", {0, 0, 0});
    engine::Body& sheep = f.Striker({0, 0, -3}, kTowardPropFromSouth, "Untagged");
    f.Frames(40);
    // An enabled collider on the obstacle itself and kinematic pieces are together the sign of an
    // unbroken obstacle.
    EXPECT_TRUE(obstacle.GetComponent<engine::Collider>()->enabled());
    for (DestroyablePart* part : Pieces(obstacle)) EXPECT_TRUE(part->GetComponent<engine::Body>()->isKinematic);
    EXPECT_LT(sheep.Position().z, -0.5f);
}

TEST(ReactiveScenery, HornStrikeBurstsObstacleAndPiecesStopBlockingAfterThreeSeconds) {
    SceneryFixture f;
    engine::SceneObject& obstacle = f.Place("BreakableObstacle", {0, 0, 0});
    const auto parts = Pieces(obstacle);
    // Fatal on a mismatch, since the loops below would pass on an empty list and parts[0] is used
    // further down.
    ASSERT_EQ(parts.size(), 8u);
    f.Striker({0, 0, -3}, kTowardPropFromSouth, "Horns");
    auto* own = obstacle.GetComponent<engine::Collider>();
    int frames = 0;
    while (own->enabled() && frames++ < 40) f.Frames(1);
    ASSERT_FALSE(own->enabled()) << "the horns never broke it";
    f.Frames(3);
    for (DestroyablePart* part : parts) {
        auto* body = part->GetComponent<engine::Body>();
        EXPECT_FALSE(body->isKinematic);
        // Flying away from the sheep, which struck from the south: north, and lifted.
        EXPECT_GT(body->Velocity().z, 0.0f) << part->sceneObject().name();
    }

    // With the three frames above this is about 2.56 s after the break, short of the three
    // seconds; the next 0.6 s carries it past 3.1 s. The two checks therefore bracket the moment
    // of freezing.
    f.Seconds(2.5f);
    for (DestroyablePart* part : parts) EXPECT_FALSE(part->GetComponent<engine::Body>()->isKinematic);
    f.Seconds(0.6f);
    for (DestroyablePart* part : parts) {
        EXPECT_TRUE(part->GetComponent<engine::Body>()->isKinematic) << part->sceneObject().name();
        EXPECT_TRUE(part->GetComponent<engine::Collider>()->isTrigger) << part->sceneObject().name();
    }

    // A ball dropped onto a frozen piece falls through it to the floor.
    const glm::vec3 rest = parts[0]->transform().Position();
    engine::SceneObject& ball = f.scene().CreateObject("Ball");
    ball.transform().SetPosition(rest + glm::vec3(0, 1.5f, 0));
    auto& ballBody = ball.AddComponent<engine::Body>();
    ball.AddComponent<engine::SphereCollider>().radius = 0.1f;
    f.Seconds(1.5f);
    // Had the piece blocked it, the ball would have stopped above this height. On the floor its
    // centre sits 0.1 up, so the bound also needs the piece to have frozen more than 0.15 above
    // the floor.
    EXPECT_LT(ballBody.Position().y, rest.y - 0.05f);
    EXPECT_TRUE(glm::distance(parts[0]->transform().Position(), rest) < 1e-4f) << "a frozen piece stays put";
}

TEST(ReactiveScenery, ExplosionPushesNearPiecesHarderAndReleasesFarOnes) {
    SceneryFixture f;
    engine::SceneObject& obstacle = f.Place("BreakableObstacle", {0, 0, 0});
    // The obstacle gets one frame in the scene before it is broken by a direct call instead of a
    // collision.
    f.Frames(1);
    const auto parts = Pieces(obstacle);
    // Struck from far west: the western pieces are nearer than the eastern ones.
    obstacle.GetComponent<DestroyableObstacles>()->DestroyObstacle({-5, 0.3f, 0});
    f.Frames(2);
    // Sums, not averages, so comparing them is fair only with as many pieces west of the centre as
    // east of it.
    float nearSpeed = 0.0f, farSpeed = 0.0f;
    for (DestroyablePart* part : parts) {
        const float vx = part->GetComponent<engine::Body>()->Velocity().x;
        (part->transform().Position().x < 0 ? nearSpeed : farSpeed) += vx;
    }
    EXPECT_GT(farSpeed, 0.0f);
    EXPECT_GT(nearSpeed, farSpeed);

    // Beyond the radius: released, not pushed; a second call pushes again.
    SceneryFixture g;
    engine::SceneObject& distant = g.Place("BreakableObstacle", {0, 0, 0});
    g.Frames(1);
    auto* destroy = distant.GetComponent<DestroyableObstacles>();
    destroy->DestroyObstacle({-30, 0.3f, 0});
    g.Frames(2);
    for (DestroyablePart* part : Pieces(distant)) {
        auto* body = part->GetComponent<engine::Body>();
        EXPECT_FALSE(body->isKinematic);
        // Only x is checked, the direction a push from the west would take; the released pieces
        // are free to fall.
        EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);
    }
    // Longer than the three seconds after which pieces freeze, so the second call has to release
    // them again and make them solid.
    g.Seconds(3.2f);
    // Close by on the west side, so every piece should gain speed towards positive x.
    destroy->DestroyObstacle({-1, 0.3f, 0});
    g.Frames(2);
    for (DestroyablePart* part : Pieces(distant)) {
        EXPECT_FALSE(part->GetComponent<engine::Body>()->isKinematic);
        EXPECT_FALSE(part->GetComponent<engine::Collider>()->isTrigger) << "thrown again, it flies solid";
        EXPECT_GT(part->GetComponent<engine::Body>()->Velocity().x, 0.0f);
    }
}

}  // namespace
}  // namespace game::testing
