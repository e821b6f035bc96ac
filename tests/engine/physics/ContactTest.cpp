// Contact begins and trigger enters, on both sides, per collider.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Contact.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine::testing {
namespace {

TEST(Contact, SphereIntoWallBeginsOnceWithImpulseGrowingWithSpeed) {
    float previous = 0.0f;
    for (float speed : {4.0f, 8.0f, 16.0f, 40.0f}) {
        SCOPED_TRACE(speed);
        PhysicsScene s;
        SceneObject& ball = s.Ball("Ball", {0, 0, 0});
        ball.GetComponent<Body>()->mass = 2.0f;
        SceneObject& wall = s.Box("Wall", {5, 0, 0}, {0.4f, 10, 10});
        auto& ballSide = PhysicsScene::Record(ball);
        auto& wallSide = PhysicsScene::Record(wall);
        s.Frames(1);
        ball.GetComponent<Body>()->SetVelocity({speed, 0, 0});
        s.Frames(60);

        ASSERT_EQ(ballSide.Contacts(), 1);
        ASSERT_EQ(wallSide.Contacts(), 1);
        const Received& hit = ballSide.received[0];
        EXPECT_EQ(hit.otherObject, "Wall");
        EXPECT_FALSE(hit.otherHasBody);
        EXPECT_LT(hit.impulse.x, 0.0f);  // pushed back
        EXPECT_EQ(wallSide.received[0].otherObject, "Ball");
        EXPECT_TRUE(wallSide.received[0].otherHasBody);
        EXPECT_FLOAT_EQ(wallSide.received[0].impulse.x, -hit.impulse.x);
        const float impulse = glm::length(hit.impulse);
        EXPECT_GT(impulse, previous);
        const float stop = 2.0f * speed;  // m * v
        if (speed * Time::FixedDeltaTime() <= 0.5f) {
            EXPECT_NEAR(impulse, stop, 0.25f * stop);  // stops dead in the step it hits
        } else {
            // Moving more than its radius a step, continuous collision holds it at the
            // wall: the stop is shared between that step and the next.
            EXPECT_GT(impulse, 0.5f * stop);
            EXPECT_LT(impulse, 1.25f * stop);
        }
        EXPECT_LT(ball.transform().Position().x, 5.0f);  // no tunnelling, even at 40 m/s
        previous = impulse;
    }
}

// A sheep-like body: a sphere on the root and a small "Horns" child ahead of it.
struct Horned {
    SceneObject* root;
    SceneObject* horns;
};
Horned MakeHorned(PhysicsScene& s, glm::vec3 position, Kind kind) {
    SceneObject& root = s.Ball("Sheep", position, 0.5f, kind);
    SceneObject& horns = root.CreateChild("Horns");
    horns.SetTag("Horns");
    horns.transform().SetLocalPosition({0, 0, 0.8f});
    horns.AddComponent<SphereCollider>().radius = 0.2f;
    return {&root, &horns};
}

TEST(Contact, OtherSideLearnsWhichChildColliderTouched) {
    PhysicsScene s;
    Horned sheep = MakeHorned(s, {0, 0, 0}, Kind::Dynamic);
    SceneObject& enemy = s.Box("Enemy", {0, 0, 2.5f}, {1, 1, 1}, Kind::Kinematic);
    auto& enemySide = PhysicsScene::Record(enemy);
    auto& sheepSide = PhysicsScene::Record(*sheep.root);
    auto& hornsSide = PhysicsScene::Record(*sheep.horns);
    s.Frames(1);
    sheep.root->GetComponent<Body>()->SetVelocity({0, 0, 5});
    s.Frames(12);

    ASSERT_GE(enemySide.Contacts(), 1);
    const Received& first = enemySide.received[0];
    EXPECT_EQ(first.otherCollider, "Horns");
    EXPECT_EQ(first.otherObject, "Sheep");  // the body's object, not the child's
    EXPECT_TRUE(first.otherHasBody);
    ASSERT_GE(sheepSide.Contacts(), 1);
    EXPECT_EQ(sheepSide.received[0].ownCollider, "Horns");
    EXPECT_EQ(sheepSide.received[0].otherObject, "Enemy");
    // The child collider's own object hears about its contact too.
    ASSERT_EQ(hornsSide.Contacts(), 1);
    EXPECT_EQ(hornsSide.received[0].otherObject, "Enemy");
}

TEST(Contact, DisabledChildColliderTouchesNothingUntilEnabled) {
    PhysicsScene s;
    Horned sheep = MakeHorned(s, {0, 0, 0}, Kind::Kinematic);
    auto* horns = sheep.horns->GetComponent<SphereCollider>();
    horns->SetEnabled(false);
    // Overlaps where the horns are, clear of the sheep's own sphere.
    SceneObject& tree = s.Box("Tree", {0, 0, 1.0f}, {0.4f, 0.4f, 0.4f});
    auto& treeSide = PhysicsScene::Record(tree);
    PhysicsScene::Record(*sheep.root);  // a static's listener hears a kinematic body only when it is heard
    s.Frames(5);
    EXPECT_TRUE(treeSide.received.empty());

    horns->SetEnabled(true);
    s.Frames(1);
    ASSERT_EQ(treeSide.Contacts(), 1);
    EXPECT_EQ(treeSide.received[0].otherCollider, "Horns");
    s.Frames(5);
    EXPECT_EQ(treeSide.Contacts(), 1);  // still touching: no new begin

    // Disabled and enabled again while touching: a new touch, a new begin.
    horns->SetEnabled(false);
    s.Frames(1);
    horns->SetEnabled(true);
    s.Frames(1);
    EXPECT_EQ(treeSide.Contacts(), 2);
}

TEST(Contact, TriggerEntersBothSidesOnceAndPushesNothing) {
    PhysicsScene s;
    SceneObject& ball = s.Ball("Ball", {0, 0, 0});
    SceneObject& heart = s.Box("Heart", {3, 0, 0}, {1, 1, 1}, Kind::Static, true);
    auto& ballSide = PhysicsScene::Record(ball);
    auto& heartSide = PhysicsScene::Record(heart);
    s.Frames(1);
    ball.GetComponent<Body>()->SetVelocity({5, 0, 0});
    s.Frames(60);

    EXPECT_EQ(ballSide.Triggers(), 1);
    EXPECT_EQ(heartSide.Triggers(), 1);
    EXPECT_EQ(ballSide.Contacts() + heartSide.Contacts(), 0);
    EXPECT_EQ(ballSide.received[0].otherCollider, "Heart");
    EXPECT_EQ(heartSide.received[0].otherCollider, "Ball");
    EXPECT_NEAR(ball.GetComponent<Body>()->Velocity().x, 5.0f, 1e-3f);
    EXPECT_GT(ball.transform().Position().x, 4.0f);
}

TEST(Contact, AThrowingHandlerIsLoggedAndTheOtherSideStillHears) {
    struct Case {
        bool trigger;
        const char* line;
    };
    for (const Case c : {Case{false, "'Test/Ball' OnContactBegin: handler threw"},
                         Case{true, "'Test/Ball' OnTriggerEnter: handler threw"}}) {
        SCOPED_TRACE(c.line);
        PhysicsScene s;
        SceneObject& ball = s.Ball("Ball", {0, 0, 0});
        SceneObject& wall = s.Box("Wall", {3, 0, 0}, {1, 1, 1}, Kind::Static, c.trigger);
        auto& ballSide = PhysicsScene::Record(ball);
        auto& wallSide = PhysicsScene::Record(wall);
        ballSide.then = [](const Received&) { throw std::runtime_error("handler threw"); };
        ScopedLogCapture log;
        s.Frames(1);
        ball.GetComponent<Body>()->SetVelocity({5, 0, 0});
        s.Frames(60);
        EXPECT_EQ(ballSide.received.size(), 1u);
        EXPECT_EQ(wallSide.received.size(), 1u);
        EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [&](const LogLine& l) {
            return l.level == LogLevel::Error && l.module == "physics" && l.text.find(c.line) != std::string::npos;
        }));
        EXPECT_EQ(s.rt.runtime().time().frameCount, 61);
    }
}

// The pair table of PhysicsWorld.h, row and column order: D, K, S solid, then D, K, S trigger.
TEST(Contact, PairTableHolds) {
    enum Report { None, Hit, Enter };
    constexpr Report table[6][6] = {
        {Hit, Hit, Hit, Enter, Enter, Enter},        // D solid
        {Hit, Hit, Hit, Enter, Enter, Enter},        // K solid
        {Hit, Hit, None, Enter, Enter, None},        // S solid
        {Enter, Enter, Enter, Enter, Enter, Enter},  // D trigger
        {Enter, Enter, Enter, Enter, Enter, Enter},  // K trigger
        {Enter, Enter, None, Enter, Enter, None},    // S trigger
    };
    const Kind kinds[3] = {Kind::Dynamic, Kind::Kinematic, Kind::Static};
    const char* names[6] = {"D solid", "K solid", "S solid", "D trigger", "K trigger", "S trigger"};
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column) {
            SCOPED_TRACE(std::string(names[row]) + " x " + names[column]);
            PhysicsScene s;
            SceneObject& a = s.Box("A", {0, 0, 0}, {1, 1, 1}, kinds[row % 3], row >= 3);
            SceneObject& b = s.Box("B", {0.8f, 0, 0}, {1, 1, 1}, kinds[column % 3], column >= 3);
            auto& aSide = PhysicsScene::Record(a);
            auto& bSide = PhysicsScene::Record(b);
            s.Frames(3);
            const Report expected = table[row][column];
            for (const ContactRecorder* side : {&aSide, &bSide}) {
                EXPECT_EQ(side->Contacts(), expected == Hit ? 1 : 0);
                EXPECT_EQ(side->Triggers(), expected == Enter ? 1 : 0);
            }
        }
}

// A pair with no dynamic side pushes nothing: it meets the narrowphase only while a
// kinematic side has a live listener, added or removed at run time. A static side's
// listener alone does not bring it in: a quiet kinematic body resting in a heard static
// box stays unseen.
TEST(Contact, PairWithNoDynamicSideIsLookedAtOnlyWhileAKinematicSideIsHeard) {
    struct Case {
        const char* name;
        Kind a, b;
        bool aTrigger;
        bool listenOnA;
        bool lookedAt;
    };
    for (const Case& c :
         {Case{"kinematic x static, static listens", Kind::Kinematic, Kind::Static, false, false, false},
          Case{"kinematic trigger x static, static listens", Kind::Kinematic, Kind::Static, true, false, false},
          Case{"kinematic x static, kinematic listens", Kind::Kinematic, Kind::Static, false, true, true},
          Case{"kinematic x kinematic", Kind::Kinematic, Kind::Kinematic, false, false, true},
          Case{"kinematic trigger x static", Kind::Kinematic, Kind::Static, true, true, true}}) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        SceneObject& a = s.Box("A", {0, 0, 0}, {1, 1, 1}, c.a, c.aTrigger);
        SceneObject& b = s.Box("B", {0.8f, 0, 0}, {1, 1, 1}, c.b);
        s.Frames(2);
        EXPECT_EQ(s.world.PairCount(), 0u);

        // Nothing moves: the pair is found again, if at all, because someone now listens.
        auto& listener = PhysicsScene::Record(c.listenOnA ? a : b);
        s.Frames(1);
        EXPECT_EQ(s.world.PairCount(), c.lookedAt ? 1u : 0u);
        EXPECT_EQ(listener.received.size(), c.lookedAt ? 1u : 0u);
        EXPECT_EQ(listener.Triggers(), c.lookedAt && c.aTrigger ? 1 : 0);

        listener.SetEnabled(false);
        s.Frames(1);
        EXPECT_EQ(s.world.PairCount(), 0u);
    }
    PhysicsScene s;
    s.Box("Ball", {0, 0, 0}, {1, 1, 1}, Kind::Dynamic);
    s.Box("Wall", {0.8f, 0, 0}, {1, 1, 1});
    s.Frames(1);
    EXPECT_EQ(s.world.PairCount(), 1u);  // a dynamic side always meets what it pushes
}

// A pooled projectile: switched off it meets nothing; placed elsewhere and switched on
// again it meets what it overlaps there, without moving, and nothing where it was.
TEST(Contact, ABodyEnabledAgainMeetsWhatItOverlapsWhereItIsNow) {
    PhysicsScene s;
    SceneObject& needle = s.Ball("Needle", {0, 0, 0}, 0.5f, Kind::Kinematic, true);
    PhysicsScene::Record(needle);
    auto& here = PhysicsScene::Record(s.Box("Here", {0.8f, 0, 0}, {1, 1, 1}));
    auto& there = PhysicsScene::Record(s.Box("There", {10.8f, 0, 0}, {1, 1, 1}));
    s.Frames(1);
    EXPECT_EQ(here.Triggers(), 1);

    needle.SetActive(false);
    s.Frames(2);
    EXPECT_EQ(s.world.PairCount(), 0u);
    needle.transform().SetPosition({10, 0, 0});
    needle.SetActive(true);
    s.Frames(1);
    EXPECT_EQ(there.Triggers(), 1);
    EXPECT_EQ(here.Triggers(), 1);
    EXPECT_EQ(s.world.PairCount(), 1u);
}

TEST(Contact, DetectCollisionsOffPairsWithNothing) {
    PhysicsScene s;
    SceneObject& a = s.Box("A", {0, 0, 0}, {1, 1, 1}, Kind::Dynamic);
    a.GetComponent<Body>()->detectCollisions = false;
    s.Box("Wall", {0.8f, 0, 0}, {1, 1, 1});
    s.Box("Pickup", {-0.8f, 0, 0}, {1, 1, 1}, Kind::Static, true);
    auto& aSide = PhysicsScene::Record(a);
    s.Frames(3);
    EXPECT_TRUE(aSide.received.empty());

    a.GetComponent<Body>()->SetDetectCollisions(true);
    s.Frames(1);
    EXPECT_EQ(aSide.Contacts(), 1);
    EXPECT_EQ(aSide.Triggers(), 1);
}

// Whatever the first side's handler does, the other side still hears of the pair; an
// object the handler switched off hears nothing more, and a pair whose other side is
// gone is dropped.
TEST(Contact, HandlersMayDisableDestroyOrMoveAnything) {
    enum Action { DeactivateSelf, DestroySelfAtFrameEnd, MoveSelfAway, DestroyOtherNow };
    struct Case {
        Action action;
        int projectileHears;  // of its two touches in that step
        bool enemyHears;
    };
    for (const Case& c : {Case{DeactivateSelf, 1, true}, Case{DestroySelfAtFrameEnd, 2, true},
                          Case{MoveSelfAway, 2, true}, Case{DestroyOtherNow, 1, false}}) {
        SCOPED_TRACE(static_cast<int>(c.action));
        PhysicsScene s;
        // The projectile touches two things in the same step; the sheep's pair comes first.
        SceneObject& projectile = s.Ball("Projectile", {0, 0, 0}, 0.5f, Kind::Kinematic, true);
        SceneObject& sheep = s.Ball("Sheep", {0.8f, 0, 0});
        SceneObject& enemy = s.Box("Enemy", {-0.8f, 0, 0}, {1, 1, 1}, Kind::Kinematic);
        auto& projectileSide = PhysicsScene::Record(projectile);
        auto& sheepSide = PhysicsScene::Record(sheep);
        auto& enemySide = PhysicsScene::Record(enemy);
        int projectileHeard = 0;  // the recorder itself may be gone after the frame
        projectileSide.then = [&](const Received&) {
            ++projectileHeard;
            switch (c.action) {
                case DeactivateSelf: projectile.SetActive(false); break;
                case DestroySelfAtFrameEnd: Destroy(projectile); break;
                case MoveSelfAway: projectile.transform().SetPosition({50, 0, 0}); break;
                case DestroyOtherNow: DestroyImmediate(enemy); break;
            }
        };
        s.Frames(1);
        EXPECT_EQ(projectileHeard, c.projectileHears);
        EXPECT_EQ(sheepSide.Triggers(), 1);
        if (c.enemyHears) {
            EXPECT_EQ(enemySide.Triggers(), 1);
        }
        s.Frames(3);
        EXPECT_EQ(sheepSide.Triggers(), 1);
    }
}

// A wall moved with its room, or put under another parent, is where the next step meets it.
TEST(Contact, StaticMovedThroughItsParentIsWhereTheNextStepMeetsIt) {
    for (bool reparent : {false, true}) {
        SCOPED_TRACE(reparent ? "re-parented" : "room moved");
        PhysicsScene s;
        SceneObject& ball = s.Ball("Sheep", {0, 0, 0});
        SceneObject& room = s.rt.scene().CreateObject("Room");
        room.transform().SetPosition({100, 0, 0});
        SceneObject& wall = s.Box("Wall", {100.9f, 0, 0}, {1, 1, 1});
        wall.transform().SetParent(&room.transform());
        SceneObject& yard = s.rt.scene().CreateObject("Yard");
        auto& ballSide = PhysicsScene::Record(ball);
        s.Frames(5);
        EXPECT_TRUE(ballSide.received.empty());

        if (reparent) wall.transform().SetParent(&yard.transform(), false);  // local (0.9, 0, 0) stays
        else
            room.transform().SetPosition({0, 0, 0});
        s.Frames(1);
        EXPECT_EQ(ballSide.Contacts(), 1);
    }
}

// A wall written and then taken away before the next step: gone at once, gone after the
// frame's step, or switched on again and met where it was written.
TEST(Contact, StaticWrittenThenTakenAwayBeforeTheStepIsSafe) {
    enum Away { DestroyNow, DestroyAtFrameEnd, SwitchOffAndOn };
    for (Away away : {DestroyNow, DestroyAtFrameEnd, SwitchOffAndOn}) {
        SCOPED_TRACE(static_cast<int>(away));
        PhysicsScene s;
        SceneObject& ball = s.Ball("Sheep", {0, 0, 0});
        SceneObject& wall = s.Box("Wall", {100, 0, 0}, {1, 1, 1});
        auto& ballSide = PhysicsScene::Record(ball);
        s.Frames(1);
        wall.transform().SetPosition({0.9f, 0, 0});
        switch (away) {
            case DestroyNow: DestroyImmediate(wall); break;
            case DestroyAtFrameEnd: Destroy(wall); break;
            case SwitchOffAndOn:
                wall.SetActive(false);
                wall.SetActive(true);
                break;
        }
        s.Frames(2);
        EXPECT_EQ(ballSide.Contacts(), away == DestroyNow ? 0 : 1);
    }
}

// A wall written in a scene that is unloaded before the next step: gone with its scene.
TEST(Contact, StaticWrittenInAnUnloadedSceneIsGone) {
    PhysicsScene s;
    SceneObject& ball = s.Ball("Sheep", {0, 0, 0});
    auto& ballSide = PhysicsScene::Record(ball);
    SceneObject& wall = s.rt.scenes().CreateScene("Yard").CreateObject("Wall");
    wall.transform().SetPosition({100, 0, 0});
    wall.AddComponent<BoxCollider>().size = {1, 1, 1};
    s.Frames(1);
    wall.transform().SetPosition({0.9f, 0, 0});
    s.rt.scenes().UnloadScene("Yard");
    s.Frames(2);
    EXPECT_EQ(s.rt.scenes().GetScene("Yard"), nullptr);
    EXPECT_EQ(ballSide.Contacts(), 0);
}

// A pooled enemy (kinematic) or a moved wall (static) placed by a transform write is
// really there at the next step, and got there without a velocity.
TEST(Contact, TransformWriteAtANewPointIsWhereTheNextContactHappens) {
    for (Kind kind : {Kind::Kinematic, Kind::Static}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PhysicsScene s;
        SceneObject& ball = s.Ball("Sheep", {0, 0, 0});
        SceneObject& enemy = s.Box("Enemy", {100, 0, 0}, {1, 1, 1}, kind);
        auto& ballSide = PhysicsScene::Record(ball);
        s.Frames(5);
        EXPECT_TRUE(ballSide.received.empty());

        enemy.transform().SetPosition({0.9f, 0, 0});
        s.Frames(1);
        ASSERT_EQ(ballSide.Contacts(), 1);
        EXPECT_EQ(ballSide.received[0].otherObject, "Enemy");
        // A teleport, not a 100 m move in one step: only the overlap is resolved.
        EXPECT_LT(glm::length(ball.GetComponent<Body>()->Velocity()), 10.0f);
        EXPECT_NEAR(enemy.transform().Position().x, 0.9f, 1e-5f);
    }
}

// More pairs at once than Bullet's pools hold: the rest come from the heap, report as the
// pooled ones do, and go back where they came from when their bodies leave and return.
TEST(Contact, PairsBeyondThePoolsReportLikePooledOnes) {
    PhysicsScene s(true);
    s.Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
    constexpr int kSide = 20;
    const int count = PhysicsWorld::kPooledPairs + 2 * kSide;
    std::vector<SceneObject*> balls;
    std::vector<ContactRecorder*> heard;
    balls.reserve(count);
    heard.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int row = i / kSide;
        const int column = i % kSide;
        balls.push_back(&s.Ball("Ball", {float(column) - 10.0f, 0.25f, float(row) - 10.0f}, 0.25f));
        heard.push_back(&PhysicsScene::Record(*balls.back()));
    }
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        s.Frames(2);
        EXPECT_EQ(s.world.PairCount(), std::size_t(count));
        EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [&](const ContactRecorder* r) {
            return r->Contacts() == round && r->received.back().otherObject == "Floor";
        }));
        for (SceneObject* ball : balls) ball->SetActive(false);
        s.Frames(1);
        EXPECT_EQ(s.world.PairCount(), 0u);
        for (SceneObject* ball : balls) ball->SetActive(true);
    }
}

}  // namespace
}  // namespace engine::testing
