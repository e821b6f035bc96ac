// Enemies in a real arena, headless: the hunt on the navmesh, the bite through the
// attack animation's events, death by the horns, the bear's stun, the hedgehog's
// needle, and the way back to the pool.
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "game/data/EnemyData.h"
#include "game/enemies/Bear.h"
#include "game/player/PlayerController.h"
#include "game/projectiles/Projectile.h"
#include "tests/game/enemies/EnemyFixture.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>

namespace game::testing {
namespace {

// Counts each line whose level is not Info, so errors count as well as warnings.
int Warnings(const engine::ScopedLogCapture& log) {
    int count = 0;
    for (const engine::LogLine& line : log.Lines()) count += line.level != engine::LogLevel::Info;
    return count;
}

engine::Animator* AnimatorOf(const Enemy& enemy) {
    return enemy.sceneObject().GetComponentInChildren<engine::Animator>(true);
}

// The sheep strikes from 3 m on the -z side, so a throw away from it shows as growing z from the
// spawn point at 0.
TEST(Enemy, ScriptedDashKillsWolfAtItsSpawnPointAndThrowsIt) {
    EnemyFixture f;
    Enemy* wolf = f.SpawnAndStrike(ObjectsType::Wolf);
    ASSERT_TRUE(wolf);
    EXPECT_FALSE(wolf->IsAlive());
    EXPECT_EQ(f.sheep->Lives(), 10) << "the wolf never got its bite in";
    // The strike helper returns as soon as the dash is over; these frames give the animator and
    // the throw time to show.
    f.Frames(10);
    EXPECT_TRUE(AnimatorOf(*wolf)->IsInState("Die"));
    const glm::vec3 thrown = wolf->transform().Position();
    EXPECT_GT(thrown.y, 0.1f) << "lifted by the death throw";
    EXPECT_GT(thrown.z, 0.2f) << "pushed away from the sheep";
    // The agent steers along the navmesh, so it has to be off while the throw moves the corpse.
    EXPECT_FALSE(wolf->GetComponent<engine::NavAgent>()->enabled());
}

// The times bracket the three second removal: at 2.5 s the wolf is still active, at 2.5 + 0.6 =
// 3.1 s it is gone. The strike helper may already have used some frames after the kill, which the
// half second of margin absorbs.
TEST(Enemy, ReturnsToThePoolThreeSecondsAfterDeathAndComesBackFresh) {
    EnemyFixture f;
    // Taken before the spawn, so it is the full stock of 2; later checks compare against it to
    // show that the wolf came back exactly once.
    const std::size_t waiting = f.Waiting(ObjectsType::Wolf);
    Enemy* wolf = f.SpawnAndStrike(ObjectsType::Wolf);
    ASSERT_TRUE(wolf && !wolf->IsAlive());
    wolf->isAttack = true;  // as if killed in the middle of a bite: nothing clears it until reuse

    f.Seconds(2.5f);
    EXPECT_TRUE(wolf->sceneObject().activeSelf()) << "still flying and dying";
    f.Seconds(0.6f);
    EXPECT_FALSE(wolf->sceneObject().activeSelf());
    EXPECT_EQ(f.Waiting(ObjectsType::Wolf), waiting);

    {  // the match clears the level after the removal already ran: the pool refuses, nothing else
        engine::ScopedLogCapture log;
        // This wolf is already waiting. A second entry for it would make the count 3 and let one
        // object be handed out twice; instead one warning is logged and the count stays 2.
        wolf->Deactivate();
        EXPECT_EQ(Warnings(log), 1);
        EXPECT_EQ(f.Waiting(ObjectsType::Wolf), waiting);
    }

    // The pool hands copies out first in, first out: spawn until this one comes back.
    Enemy* again = nullptr;
    // With 2 waiting, the queue holds the untouched copy and then this wolf, so the second spawn
    // returns it. The bound stops the loop if it never does.
    for (std::size_t i = 0; i < waiting && again != wolf; ++i) again = f.Spawn(ObjectsType::Wolf, {3, 0, 3});
    ASSERT_EQ(again, wolf);
    EXPECT_TRUE(wolf->IsAlive());
    EXPECT_FALSE(wolf->isAttack);
    // The throw needs a body that physics can move; a reused enemy has to be back under its
    // agent's control, with collisions on.
    EXPECT_TRUE(wolf->GetComponent<engine::Body>()->isKinematic);
    EXPECT_TRUE(wolf->GetComponent<engine::Body>()->detectCollisions);
    EXPECT_TRUE(wolf->GetComponent<engine::NavAgent>()->enabled());
    EXPECT_FALSE(wolf->GetComponent<engine::NavAgent>()->isStopped);
    f.Frames(2);
    // The other copy was handed out at the same point, so the two agents step apart a little.
    const glm::vec3 at = wolf->transform().Position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(3, 3)), 0.6f) << "it really stands at its new spawn point";
}

// Compares addresses, so another enemy's shadow doesn't count. ForEach visits all entries, hence
// the running "or" that keeps an earlier match.
bool ShadowIsDrawn(engine::Runtime& runtime, const engine::BlobShadow& shadow) {
    bool drawn = false;
    engine::RenderRegistry::Of(runtime).blobShadows.ForEach(
        [&](const engine::BlobShadow& s) { drawn = drawn || &s == &shadow; });
    return drawn;
}

// Follows the corpse frame by frame from the kill to its return to the pool, checking on the way
// that it never sinks below the ground and that its shadow stays beneath it.
TEST(Enemy, ThrownCorpseComesToRestOnTheGroundUnderItsShadowAndLeavesWithIt) {
    struct Case {
        ObjectsType kind;
        int strikes;  // a bear dies to the second, while stunned
    };
    for (const Case c : {Case{ObjectsType::Wolf, 1}, Case{ObjectsType::Bear, 2}}) {
        SCOPED_TRACE(ObjectsTypeName(c.kind));
        EnemyFixture f;
        f.Start({0, 0, -6});
        Enemy* enemy = f.Spawn(c.kind, {0, 0, 0});
        ASSERT_TRUE(enemy);
        // Each strike places the sheep anew from the enemy's current position, so the bear's
        // second one still meets it if the first moved it.
        for (int i = 0; i < c.strikes; ++i) f.StrikeFrom(*enemy, 3.5f);
        ASSERT_FALSE(enemy->IsAlive());
        const auto* shadow = enemy->GetComponent<engine::BlobShadow>();
        ASSERT_TRUE(shadow);
        float highest = 0.0f;
        // Holds the last position seen while the enemy was active, which is where the corpse lay
        // just before it left.
        glm::vec3 rest{0.0f};
        // The pool's return deactivates the object and ends the loop. By the fixture's count of
        // 180 frames to 3 s, the limit of 200 leaves a little room past the removal.
        for (int frame = 0; enemy->sceneObject().activeSelf(); ++frame) {
            ASSERT_LT(frame, 200) << "never went back to the pool";
            const glm::vec3 at = enemy->transform().Position();
            highest = std::max(highest, at.y);
            ASSERT_GE(at.y, -1e-4f) << "below the ground at frame " << frame;
            // The disc is optional, so it is checked before its centre is read. Only x and z are
            // compared: the corpse may be in the air while the shadow lies on the ground.
            const auto disc = shadow->GroundDisc();
            ASSERT_TRUE(disc && ShadowIsDrawn(f.runtime(), *shadow));
            EXPECT_LT(glm::distance(glm::vec2(disc->center.x, disc->center.z), glm::vec2(at.x, at.z)), 1e-4f);
            rest = at;
            f.Frames(1);
        }
        EXPECT_GT(highest, 0.3f) << "the death throw lifts it";
        EXPECT_GT(rest.z, 1.0f) << "and flings it away from the sheep";
        EXPECT_NEAR(rest.y, 0.0f, 1e-4f) << "lying on the ground when it leaves";
        // The pool keeps the object for reuse instead of destroying it, so the shadow pointer can
        // still be compared here.
        EXPECT_FALSE(ShadowIsDrawn(f.runtime(), *shadow));
    }
}

// An early Deactivate has to cancel the removal that death scheduled. If it still ran, the pool
// would be handed a fox it already holds and would log a warning.
TEST(Enemy, DeactivateWhileDyingStopsTheRemovalAndReturnsAtOnce) {
    EnemyFixture f;
    const std::size_t waiting = f.Waiting(ObjectsType::Fox);
    Enemy* fox = f.SpawnAndStrike(ObjectsType::Fox);
    ASSERT_TRUE(fox && !fox->IsAlive());
    fox->Deactivate();
    EXPECT_FALSE(fox->sceneObject().activeSelf());
    EXPECT_EQ(f.Waiting(ObjectsType::Fox), waiting);
    engine::ScopedLogCapture log;
    // Longer than the three second removal, so a timer left running would fire within the capture.
    f.Seconds(3.5f);  // the stopped removal never returns it a second time
    EXPECT_EQ(Warnings(log), 0);
}

// Death in mid dash has to switch the horns off at once; otherwise an enemy walking into the dead
// sheep would be killed by them.
TEST(Enemy, WalkingIntoASheepKilledMidDashLeavesItAlive) {
    EnemyFixture f;
    f.Start({0, 0, -6});
    f.Aim(kUp, 1.0f);
    f.Release();
    engine::Collider& horns = *f.sheep->hornsCollider;
    // Waits for the dash to enable the horns, so that the kill below truly falls within the dash.
    ASSERT_TRUE(f.FramesUntil([&] { return horns.enabled(); }, 10));
    f.sheep->TakeDamage(nullptr, f.sheep->Lives());
    EXPECT_FALSE(horns.enabled());
    EXPECT_FALSE(f.sheep->CanDamage());
    const glm::vec3 at = horns.transform().Position();
    Enemy* wolf = f.Spawn(ObjectsType::Wolf, {at.x, 0, at.z + 0.3f});  // onto the horns
    ASSERT_TRUE(wolf);
    f.Frames(30);
    EXPECT_TRUE(wolf->IsAlive());
}

// The two start 10 m apart in x and 12 m in z, about 15.6 m, so the wolf has to walk before it can
// bite. A full hunt, a first bite and a second one are checked in turn.
TEST(Enemy, ChasesOnTheNavmeshAndBitesInReach) {
    EnemyFixture f;
    f.Start({-4, 0, -6});
    Enemy* wolf = f.Spawn(ObjectsType::Wolf, {6, 0, 6});
    ASSERT_TRUE(wolf);
    const float range = wolf->Data().attackRange;
    ASSERT_TRUE(f.FramesUntil([&] { return f.sheep->Lives() < 10; }, 600)) << "the wolf never bit";
    EXPECT_EQ(f.sheep->Lives(), 10 - wolf->Data().damage);
    const glm::vec3 sheepAt = f.sheep->transform().Position();
    const glm::vec3 wolfAt = wolf->transform().Position();
    // A bite pushes the sheep, so the distance measured after it may exceed the attack range; the
    // extra 0.5 m allows for that.
    EXPECT_LE(glm::distance(glm::vec2(sheepAt.x, sheepAt.z), glm::vec2(wolfAt.x, wolfAt.z)), range + 0.5f);
    // Lives drop at the animation's hit event, before its end, so the attack is still running here
    // and the wolf stands still.
    EXPECT_TRUE(wolf->isAttack);
    EXPECT_TRUE(wolf->GetComponent<engine::NavAgent>()->isStopped);
    // The animation's end lets the next bite start.
    ASSERT_TRUE(f.FramesUntil([&] { return f.sheep->Lives() < 10 - wolf->Data().damage; }, 300));
}

// The range limit is inclusive: a factor of 1 attacks and 1.05 does not. The third case keeps the
// factor 1 but puts an obstacle in the way, so distance alone cannot decide.
TEST(Enemy, AttackNeedsRangeAndAClearWalkOnTheMesh) {
    struct Case {
        const char* name;
        glm::vec3 sheepOffset;  // from the wolf, in metres of its attack range along +z
        bool obstacleBetween;
        bool attacks;
    };
    for (const Case& c :
         {Case{"exactly in range", {0, 0, 1}, false, true}, Case{"just beyond", {0, 0, 1.05f}, false, false},
          Case{"in range behind an obstacle", {0, 0, 1}, true, false}}) {
        SCOPED_TRACE(c.name);
        EnemyFixture f;
        if (c.obstacleBetween) {
            engine::SceneObject& rock = f.scene->CreateObject("Rock");
            // At z = 0.75 the rock stands between the wolf at the origin and the sheep placed
            // further along +z.
            rock.transform().SetPosition({0, 0.5f, 0.75f});
            rock.transform().SetLocalScale({4, 1, 0.3f});
            rock.AddComponent<engine::NavMeshSource>().area = engine::NavArea::Obstacle;
        }
        f.Start({0, 0, -8});
        Enemy* wolf = f.Spawn(ObjectsType::Wolf, {0, 0, 0});
        f.Frames(1);
        // The wolf may have moved during the frame, so the sheep is placed from its present
        // position. No frame runs between placing and asking, which keeps the distance exact.
        const glm::vec3 at = wolf->transform().Position();
        f.sheep->Initialize({at.x, at.y, at.z + c.sheepOffset.z * wolf->Data().attackRange});
        EXPECT_EQ(wolf->CanAttack(), c.attacks);
    }
}

// CanAttack stays true because it judges reach, not the sheep's life. The wolf must hold back for
// the other reason, that its target has no lives left.
TEST(Enemy, MakesNoDecisionWhileTheSheepIsDead) {
    EnemyFixture f;
    f.Start({0, 0, 1.2f});
    f.sheep->SetLives(0);
    Enemy* wolf = f.Spawn(ObjectsType::Wolf, {0, 0, 0});
    f.Frames(30);
    EXPECT_TRUE(wolf->CanAttack());
    EXPECT_FALSE(wolf->isAttack);
    EXPECT_FALSE(AnimatorOf(*wolf)->IsInState("Attack"));
}

// Starting a bite does not settle it: reach is judged again when the animation's hit event
// arrives. Moving the sheep away between the two must save it.
TEST(Enemy, HitFrameHurtsOnlyASheepStillInReach) {
    for (bool sheepLeaves : {false, true}) {
        SCOPED_TRACE(sheepLeaves ? "the sheep left" : "the sheep stayed");
        EnemyFixture f;
        f.Start({0, 0, 1.2f});
        Enemy* wolf = f.Spawn(ObjectsType::Wolf, {0, 0, 0});
        ASSERT_TRUE(f.FramesUntil([&] { return wolf->isAttack; }, 30));
        if (sheepLeaves) f.sheep->Initialize({0, 0, -7});
        // Read after the possible move, so the push is measured from where the sheep stood when
        // the bite was under way.
        const glm::vec3 before = f.sheep->transform().Position();
        // The flag falls when the attack animation ends, which is after the hit event, so lives
        // are final by now.
        ASSERT_TRUE(f.FramesUntil([&] { return !wolf->isAttack; }, 120)) << "EndAttack never came";
        if (sheepLeaves) {
            EXPECT_EQ(f.sheep->Lives(), 10);
        } else {
            EXPECT_EQ(f.sheep->Lives(), 10 - wolf->Data().damage);
            EXPECT_GT(f.sheep->transform().Position().z, before.z) << "pushed along the wolf's facing";
        }
    }
}

// The first strike stuns instead of killing; the second one, landing during the stun, kills.
TEST(Bear, NeedsTheStunAndASecondStrikeWhileStunned) {
    EnemyFixture f;
    f.Start({0, 0, -6});
    // The pool returns the base type; the cast gives null both for a failed spawn and for an
    // object that is no Bear, and the ASSERT catches either.
    auto* bear = dynamic_cast<Bear*>(f.Spawn(ObjectsType::Bear, {0, 0, 0}));
    ASSERT_TRUE(bear);
    engine::Animator* animator = AnimatorOf(*bear);
    auto* particles = bear->sceneObject().GetComponentInChildren<engine::ParticleSystem>(true);

    f.StrikeFrom(*bear, 3.5f);
    EXPECT_TRUE(bear->IsAlive());
    EXPECT_TRUE(bear->IsStunned());
    EXPECT_TRUE(bear->GetComponent<engine::NavAgent>()->isStopped);
    EXPECT_TRUE(animator->GetBool("is_stunned"));
    EXPECT_TRUE(particles->IsPlaying());
    const glm::vec3 stunnedAt = bear->transform().Position();
    f.Frames(20);
    EXPECT_LT(glm::distance(stunnedAt, bear->transform().Position()), 0.05f) << "a stunned bear does not chase";

    f.StrikeFrom(*bear, 3.5f);
    EXPECT_FALSE(bear->IsAlive());
    // Killed while stunned: the flag and the particles stay as they were.
    EXPECT_TRUE(animator->GetBool("is_stunned"));
    EXPECT_TRUE(particles->IsPlaying());
}

// The strike that would kill during a stun counts as a first one again once the stun is over, so
// the bear survives two strikes that are far enough apart.
TEST(Bear, AStrikeAfterTheStunStunsAgain) {
    EnemyFixture f;
    f.Start({0, 0, -6});
    auto* bear = dynamic_cast<Bear*>(f.Spawn(ObjectsType::Bear, {0, 0, 0}));
    ASSERT_TRUE(bear);
    f.StrikeFrom(*bear, 3.5f);
    ASSERT_TRUE(bear->IsStunned());
    f.sheep->Initialize({-8, 0, -8});  // out of its reach while it recovers
    // Outlasts the stun: by now the flag, the animator's bool and the stopped agent must all be
    // back to normal.
    f.Seconds(3.2f);
    EXPECT_FALSE(bear->IsStunned());
    EXPECT_FALSE(AnimatorOf(*bear)->GetBool("is_stunned"));
    EXPECT_FALSE(bear->GetComponent<engine::NavAgent>()->isStopped);

    f.StrikeFrom(*bear, 3.5f);
    EXPECT_TRUE(bear->IsAlive());
    EXPECT_TRUE(bear->IsStunned());
}

// The hedgehog stands 5.5 m from the sheep, and its damage has to arrive by needle.
TEST(RangeEnemy, NeedleCostsTheSheepALifeAndGoesBackToThePool) {
    EnemyFixture f;
    f.Start({0, 0, -3});
    const std::size_t needles = f.Waiting(ObjectsType::HeadgehogNeedle);
    Enemy* hedgehog = f.Spawn(ObjectsType::Headgehog, {0, 0, 2.5f});
    ASSERT_TRUE(hedgehog);
    bool launched = false;
    ASSERT_TRUE(f.FramesUntil(
        [&] {
            // Recorded on each check, because the needle is back in the pool by the time the life
            // is lost and the count alone would no longer show the launch.
            launched = launched || f.Waiting(ObjectsType::HeadgehogNeedle) < needles;
            return f.sheep->Lives() < 10;
        },
        400))
        << "no needle reached the sheep";
    EXPECT_TRUE(launched);
    EXPECT_EQ(f.sheep->Lives(), 10 - hedgehog->Data().damage);
    EXPECT_EQ(f.Waiting(ObjectsType::HeadgehogNeedle), needles) << "the needle ended in the sheep";
}

// The needle count is taken after the death, so a drop could come only from the direct call to
// AttackPlayer below.
TEST(RangeEnemy, DeadHedgehogFiresNothing) {
    EnemyFixture f;
    Enemy* hedgehog = f.SpawnAndStrike(ObjectsType::Headgehog);
    ASSERT_TRUE(hedgehog && !hedgehog->IsAlive());
    const std::size_t needles = f.Waiting(ObjectsType::HeadgehogNeedle);
    hedgehog->AttackPlayer();  // a hit event that still arrives from the animation
    EXPECT_EQ(f.Waiting(ObjectsType::HeadgehogNeedle), needles);
}

// A missing needle must cost the hedgehog its shot but not its attack cycle, or it would stay
// stuck in the first attack.
TEST(RangeEnemy, WithoutAPoolForItsProjectileFiresNothingAndCarriesOn) {
    EnemyFixture f(/*withNeedles=*/false);
    f.Start({0, 0, -3});
    Enemy* hedgehog = f.Spawn(ObjectsType::Headgehog, {0, 0, 2.5f});
    ASSERT_TRUE(hedgehog);
    engine::ScopedLogCapture log;
    int attacks = 0;
    for (int i = 0; i < 300; ++i) {
        const bool was = hedgehog->isAttack;
        f.Frames(1);
        // Counts changes from idle to attacking, so one long attack is 1, not one per frame. Two
        // or more show that the first attack ended and another began.
        attacks += !was && hedgehog->isAttack;
    }
    EXPECT_GE(attacks, 2) << "it went on attacking";
    EXPECT_TRUE(log.Contains("type 3 not inited", engine::LogLevel::Error)) << "the pool named the missing id";
    EXPECT_EQ(f.sheep->Lives(), 10);
    EXPECT_TRUE(hedgehog->IsAlive());
}

// Targets at heights 6 and -4 would tilt a directly aimed needle, yet it has to keep its starting
// height of 0.5. They lie at z = 30, beyond the north wall, so the wall ends each flight.
TEST(Projectile, FliesLevelAndEndsAtTheFirstWall) {
    struct Case {
        const char* name;
        glm::vec3 target;
    };
    for (const Case& c :
         {Case{"level target", {0, 0.5f, 30}}, Case{"higher target", {0, 6, 30}}, Case{"lower target", {0, -4, 30}}}) {
        SCOPED_TRACE(c.name);
        EnemyFixture f;
        // The sheep is parked in a corner, clear of the flight along x = 0, so its lives must stay
        // at 10.
        f.Start({-8, 0, -8});
        const std::size_t needles = f.Waiting(ObjectsType::HeadgehogNeedle);
        engine::SceneObject& target = f.scene->CreateObject("Target");
        target.transform().SetPosition(c.target);
        auto* needle = f.pool->SpawnObject<Projectile>(static_cast<std::int32_t>(ObjectsType::HeadgehogNeedle),
                                                       {0, 0.5f, 0}, {0, 0, 0});
        ASSERT_TRUE(needle);
        needle->Initialize(&target.transform(), 1);
        f.Frames(30);
        EXPECT_NEAR(needle->transform().Position().y, 0.5f, 1e-3f);
        EXPECT_GT(needle->transform().Position().z, 2.0f);
        // Meets nothing until the north wall at 10.5 m.
        ASSERT_TRUE(f.FramesUntil([&] { return !needle->sceneObject().activeSelf(); }, 200));
        EXPECT_EQ(f.Waiting(ObjectsType::HeadgehogNeedle), needles);
        EXPECT_EQ(f.sheep->Lives(), 10);
    }
}

// Calls both callbacks by hand with no frame in between, as when physics reports the same wall
// twice in a step. The first returns the needle; the second has to find nothing left to do.
TEST(Projectile, TriggerAndContactInOneStepReturnItOnce) {
    EnemyFixture f;
    f.Start({-8, 0, -8});
    const std::size_t needles = f.Waiting(ObjectsType::HeadgehogNeedle);
    auto* needle = f.pool->SpawnObject<Projectile>(static_cast<std::int32_t>(ObjectsType::HeadgehogNeedle),
                                                   {0, 0.5f, 0}, {0, 0, 0});
    ASSERT_TRUE(needle);
    needle->Initialize(&f.Find("Arena/WallNorth")->transform(), 1);
    engine::Collider& wall = *f.Find("Arena/WallNorth")->GetComponent<engine::Collider>();
    engine::ScopedLogCapture log;
    needle->OnTriggerEnter(wall);
    needle->OnContactBegin(engine::Contact{needle->GetComponent<engine::Collider>(), &wall, nullptr,
                                           &wall.sceneObject(), glm::vec3(0.0f)});
    EXPECT_EQ(f.Waiting(ObjectsType::HeadgehogNeedle), needles);
    EXPECT_EQ(Warnings(log), 0) << "the pool was asked to take it back twice";
}

}  // namespace
}  // namespace game::testing
