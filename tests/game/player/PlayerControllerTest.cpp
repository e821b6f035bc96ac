// The sheep in the test arena, driven through the real stick with scripted pointers:
// aiming, turning, dashing, the horns' timing, stuns, spike walls, hearts and death.
#include "base_module/storage/Storage.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/data/PlayerData.h"
#include "game/player/AimArrow.h"
#include "game/player/PlayerController.h"
#include "game/projectiles/Projectile.h"
#include "tests/game/player/ArenaFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using engine::Time;

bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) { return glm::distance(a, b) <= tolerance; }

TEST(Player, HiddenUntilInitializedThenAtFullLives) {
    ArenaFixture f;
    EXPECT_FALSE(f.sheep->Active());
    int notified = -1;
    // Subscribed before Start because Initialize itself raises the event; -1 stands for no
    // notification yet.
    f.sheep->onLivesChanged.Subscribe([&](int lives) { notified = lives; });
    f.Start({0, 0, -5});
    EXPECT_TRUE(f.sheep->Active());
    EXPECT_EQ(f.sheep->Lives(), 10);
    EXPECT_EQ(notified, 10);
    EXPECT_TRUE(Near(f.sheep->transform().Position(), {0, 0, -5}));
}

TEST(Player, PressSlowsTimeAndReleaseWithoutDeflectionRestoresItWithoutDash) {
    ArenaFixture f;
    f.Start({0, 0, -5});
    f.Aim(kUp, 0.05f);  // below the 0.1 that turns or dashes
    EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
    f.Release();
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(f.sheep->PendingAttack(), glm::vec3(0.0f));
    // A dash would need a physics step to show, so the position is checked a few frames later as
    // well as the pending force.
    f.Frames(5);
    EXPECT_TRUE(Near(f.sheep->transform().Position(), {0, 0, -5}));
}

TEST(Player, DragFacesFixedWorldDirectionsAndShowsTheArrow) {
    struct Case {
        glm::vec2 stick;
        glm::vec3 forward;
    };
    // Stick up is world +Z and stick right is world +X, whichever way the sheep faced in the case
    // before.
    const Case cases[] = {{kUp, {0, 0, 1}}, {kRight, {1, 0, 0}}, {kDown, {0, 0, -1}}, {kLeft, {-1, 0, 0}}};
    ArenaFixture f;
    f.Start({0, 0, -5});
    engine::SceneObject& arrow = f.sheep->directionArrow->sceneObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forward " << c.forward.x << ", " << c.forward.z);
        f.Aim(c.stick, 0.8f);
        EXPECT_TRUE(Near(f.sheep->transform().Forward(), c.forward)) << f.sheep->transform().Forward().x;
        EXPECT_TRUE(arrow.activeSelf());
        // Back to the centre before lifting: the release then has no deflection, so no dash.
        f.input.PointerMove(Time::FrameCount(), ArenaFixture::kPress);
        f.Frames(1);
        EXPECT_FALSE(arrow.activeSelf());
        f.Release();
        EXPECT_EQ(f.sheep->PendingAttack(), glm::vec3(0.0f));
    }
}

TEST(Player, ReleaseSetsADashForceInProportionToTheDeflection) {
    for (float deflection : {1.0f, 0.5f}) {
        SCOPED_TRACE(deflection);
        // A new arena for each deflection, so no motion is left over from the previous dash.
        ArenaFixture f;
        f.Start({0, 0, -5});
        f.Aim(kRight, deflection);
        f.Release();
        const float force = f.sheep->playerData->force;
        // Read before the launch step, while the force is still pending; half a drag must give
        // half of `force`.
        EXPECT_TRUE(Near(f.sheep->PendingAttack(), glm::vec3(force * deflection, 0, 0), 1e-2f));
        EXPECT_FALSE(f.sheep->directionArrow->sceneObject().activeSelf());
    }
}

// Follows the horns frame by frame. The release frame only stores the force, the next one launches
// and allows damage, and the one after that enables the collider. At the end, damage stops first
// and the collider follows a frame later.
TEST(Player, DashSwitchesTheHornsOnAStepLateAndOffAStepAfterStopping) {
    ArenaFixture f;
    f.Start({0, 0, -5});
    engine::Collider& horns = *f.sheep->hornsCollider;
    f.Aim(kUp, 1.0f);
    f.Release();
    EXPECT_FALSE(horns.enabled());
    f.Frames(1);  // the launch step: one physics step per frame at scale 1
    EXPECT_TRUE(f.sheep->CanDamage());
    EXPECT_FALSE(horns.enabled());
    EXPECT_GT(f.sheep->rigidbody->Velocity().z, 1.0f);
    f.Frames(1);
    EXPECT_TRUE(horns.enabled());
    // Damage ends by speed, once the sheep has slowed below 0.3, and not at a full stop.
    ASSERT_TRUE(f.FramesUntil([&] { return !f.sheep->CanDamage(); }));
    EXPECT_LT(glm::length(f.sheep->rigidbody->Velocity()), 0.3f);
    EXPECT_TRUE(horns.enabled());
    f.Frames(1);
    EXPECT_FALSE(horns.enabled());
    // A full drag carries the sheep about a third of the 20 m arena.
    const float travelled = f.sheep->transform().Position().z + 5.0f;
    // From z = -5 this means a stop between z = 0 and z = 3, well short of the far wall, so the
    // distance comes from the dash alone.
    EXPECT_GT(travelled, 5.0f);
    EXPECT_LT(travelled, 8.0f);
}

TEST(Player, TheArrowEndsWhereTheDashStopsOnOpenFloor) {
    // Up from z = -7 the floor is open for 17 m, more than a full dash's reach.
    for (float deflection : {0.3f, 0.6f, 1.0f}) {
        SCOPED_TRACE(deflection);
        ArenaFixture f;
        f.Start({0, 0, -7});
        f.Aim(kUp, deflection);
        const auto* arrow = f.sheep->directionArrow->sceneObject().GetComponent<AimArrow>();
        ASSERT_NE(arrow, nullptr);
        // Length and tip are read while the aim is held, because the release hides the arrow.
        const float drawn = arrow->Length();
        const glm::vec3 tip = arrow->TipPosition();
        EXPECT_GT(drawn, 0.5f);
        f.Release();
        // Without these frames the wait below would end at once, since the sheep is still at rest
        // before the launch.
        f.Frames(2);  // the launch step
        ASSERT_TRUE(f.FramesUntil([&] { return glm::length(f.sheep->rigidbody->Velocity()) < 0.01f; }, 1000));
        const glm::vec3 stop = f.sheep->transform().Position();
        // Measured on the floor plane only. The allowance grows with the arrow: 6 m drawn permits
        // a miss of 0.9 m.
        EXPECT_LE(glm::distance(glm::vec2(stop.x, stop.z), glm::vec2(tip.x, tip.z)), 0.15f * drawn)
            << "drawn " << drawn << " m, stopped at z " << stop.z << ", tip at z " << tip.z;
    }
}

TEST(Player, TheArrowGrowsWithTheDragUpToAFullDragsReach) {
    ArenaFixture f;
    f.Start({0, 0, -7});
    const auto* arrow = f.sheep->directionArrow->sceneObject().GetComponent<AimArrow>();
    ASSERT_NE(arrow, nullptr);
    f.Aim(kUp, 0.5f);
    const float half = arrow->Length();
    // Moves the pointer to 360 units above the press, three times the rim's 120. It is queued
    // directly because Aim would press again.
    f.input.PointerMove(Time::FrameCount(), ArenaFixture::kPress + kUp * 3.0f * ArenaFixture::kStickRadius);
    f.Frames(1);  // dragged past the stick's rim: a full deflection
    // Half the drag draws half the full length, so the length is linear in the deflection.
    EXPECT_NEAR(half, 0.5f * arrow->Length(), 1e-3f);
    EXPECT_NEAR(arrow->Length(), f.sheep->DashReach(1.0f), 1e-3f);
}

TEST(Player, WallHitsStunAboveTheImpulseThresholdAndVibrateOnlyWithTheFlag) {
    struct Case {
        const char* name;
        float startZ;
        float deflection;
        bool vibroEnabled;
        bool stuns;
    };
    // A full drag from z = 6 reaches the wall with speed to spare, while a quarter drag from z =
    // 8.5 arrives almost spent.
    const Case cases[] = {
        {"hard hit, vibration on", 6.0f, 1.0f, true, true},
        {"hard hit, vibration off", 6.0f, 1.0f, false, true},
        {"soft hit", 8.5f, 0.25f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArenaFixture f;
        // Set in every case so that none depends on the stored default.
        base_module::Storage::SetVibroEnabled(c.vibroEnabled);
        f.Start({0, 0, c.startZ});
        f.Aim(kUp, c.deflection);
        f.Release();
        f.Frames(1);  // the launch step
        // Ends on either outcome: a stun, or a dash that ran out without one. The launch step has
        // to come first, because CanDamage is false until then and would end the wait early.
        const bool hit = f.FramesUntil([&] { return f.sheep->IsStunned() || !f.sheep->CanDamage(); });
        ASSERT_TRUE(hit);
        EXPECT_EQ(f.sheep->IsStunned(), c.stuns);
        EXPECT_GT(f.sheep->transform().Position().z, c.startZ);  // it did move toward the wall
        if (c.stuns) {
            EXPECT_TRUE(f.sheep->animator->GetBool("is_stunning"));
            EXPECT_TRUE(f.sheep->stunParticles->IsPlaying());
            if (c.vibroEnabled) {
                ASSERT_FALSE(f.vibrator->calls.empty());
                // Fixes the length of each pulse but not how many there are.
                for (int ms : f.vibrator->calls) EXPECT_EQ(ms, 100);
            } else {
                EXPECT_TRUE(f.vibrator->calls.empty());
            }
            // A stunned sheep still slows time when pressed, but neither turns nor dashes.
            f.Aim(kRight, 1.0f);
            EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
            // Still the direction of the first aim; the drag to the right was ignored.
            EXPECT_TRUE(Near(f.sheep->transform().Forward(), {0, 0, 1}));
            f.Release();
            EXPECT_EQ(f.sheep->PendingAttack(), glm::vec3(0.0f));
            ASSERT_TRUE(f.FramesUntil([&] { return !f.sheep->IsStunned(); }, 200));
            EXPECT_FALSE(f.sheep->animator->GetBool("is_stunning"));
        } else {
            EXPECT_TRUE(f.vibrator->calls.empty());
        }
    }
}

// The target has no enemy script: the tag, a body and a box are enough for the sheep to strike it.
// It is kinematic, so the hit does not push it away.
TEST(Player, DashIntoAnEnemyAttacksOnceAndEndsTheDamage) {
    ArenaFixture f;
    engine::SceneObject& wolf = f.scene->CreateObject("Wolf");
    wolf.SetTag("Enemy");
    // The box's near face is at z = -2.5, which is 2.5 m ahead of the sheep's position and within
    // reach of half a drag.
    wolf.transform().SetPosition({0, 0.5f, -2});
    wolf.AddComponent<engine::Body>().isKinematic = true;
    wolf.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
    f.Start({0, 0, -5});
    f.Aim(kUp, 0.5f);
    f.Release();
    f.Frames(1);
    ASSERT_TRUE(f.sheep->CanDamage());
    // The vibration marks the frame of the strike; the flag is left at its default, which has
    // vibration on.
    ASSERT_TRUE(f.FramesUntil([&] { return !f.vibrator->calls.empty(); }, 100));
    EXPECT_FALSE(f.sheep->CanDamage());  // one strike per dash
    EXPECT_EQ(f.vibrator->calls, std::vector<std::int32_t>{100});
    EXPECT_TRUE(f.sheep->impactPartilces->IsPlaying());
    EXPECT_FALSE(f.sheep->IsStunned());
    // The animator enters the state on its next update, so the strike alone is not enough.
    f.Frames(1);
    EXPECT_TRUE(f.sheep->animator->IsInState("Attack"));
    EXPECT_EQ(f.sheep->Lives(), 10);
}

TEST(Player, SpikeWallCostsOneLifeAndVibrates) {
    ArenaFixture f;
    f.Start({-6, 0, 3.5f});  // the spike wall's face is at z 5.7
    // Half a drag covers the 2.2 m between the start and the spikes' face.
    f.Aim(kUp, 0.5f);
    f.Release();
    ASSERT_TRUE(f.FramesUntil([&] { return f.sheep->Lives() < 10; }, 200));
    EXPECT_EQ(f.sheep->Lives(), 9);
    EXPECT_FALSE(f.sheep->IsStunned());  // a spike wall is no "wall"
    EXPECT_EQ(f.vibrator->calls, std::vector<std::int32_t>{100});
    // The blink: the wool turns red for 0.2 s, then back.
    engine::Material& wool = *f.sheep->renderer->Materials().back();
    EXPECT_EQ(wool.color, glm::vec4(1, 0, 0, 1));
    // 12 frames are 0.24 s, just past the end of the blink.
    f.Frames(12);
    EXPECT_EQ(wool.color, f.sheep->defaultColor);
}

TEST(Player, ProjectileCostsItsDamageAndPushesAlongItsFlight) {
    ArenaFixture f;
    f.Start({0, 0, 0});
    engine::SceneObject& needle = f.scene->CreateObject("Needle");
    needle.SetTag("Projectile");
    needle.transform().SetPosition({0, 0.5f, 4});
    needle.AddComponent<engine::Body>().isKinematic = true;
    // A trigger gives no contact response, so the push checked below has to come from the sheep's
    // handling of the hit.
    needle.AddComponent<engine::SphereCollider>().isTrigger = true;
    Projectile& projectile = needle.AddComponent<Projectile>();
    // The second argument is the damage: 10 lives less 3 leaves 7.
    projectile.Initialize(&f.sheep->transform(), 3);
    EXPECT_TRUE(Near(needle.transform().Forward(), {0, 0, -1}));  // level, whatever the heights
    ASSERT_TRUE(f.FramesUntil([&] { return f.sheep->Lives() < 10; }, 100));
    EXPECT_EQ(f.sheep->Lives(), 7);
    // The needle flies from z = 4 toward the sheep at z = 0, so the push points to negative z.
    EXPECT_LT(f.sheep->rigidbody->Velocity().z, -1.0f);  // pushed along the needle's flight
}

TEST(Player, SecondHitWithinTheBlinkKeepsItRedUntilItsOwnEnd) {
    ArenaFixture f;
    f.Start({0, 0, -5});
    engine::Material& wool = *f.sheep->renderer->Materials().back();
    f.sheep->TakeDamage(nullptr, 1);
    f.Frames(5);  // 0.1 s
    f.sheep->TakeDamage(nullptr, 1);
    // The first blink alone would have ended at 0.2 s, so red at this point shows that the second
    // hit restarted the time.
    f.Frames(7);  // 0.24 s after the first hit, 0.14 s after the second
    EXPECT_EQ(wool.color, glm::vec4(1, 0, 0, 1));
    // Now 12 frames, or 0.24 s, after the second hit.
    f.Frames(5);
    EXPECT_EQ(wool.color, f.sheep->defaultColor);
    EXPECT_EQ(f.sheep->Lives(), 8);
}

TEST(Player, HeartGivesTwoLivesUpToTheCeilingAndIsUsedUp) {
    struct Case {
        int damageBefore;
        int livesAfter;
    };
    // Full lives stay at 10, 9 + 2 is cut to 10, and 5 + 2 gives 7.
    for (const Case c : {Case{0, 10}, Case{1, 10}, Case{5, 7}}) {
        SCOPED_TRACE(c.damageBefore);
        ArenaFixture f;
        f.Start({3, 0, 0});  // the east heart is at x 6
        // Done before subscribing, so the count below holds only the heart's own notification.
        if (c.damageBefore) f.sheep->TakeDamage(nullptr, c.damageBefore);
        int notifications = 0;
        f.sheep->onLivesChanged.Subscribe([&](int) { ++notifications; });
        f.Aim(kRight, 0.6f);
        f.Release();
        ASSERT_TRUE(f.FramesUntil([&] { return f.Find("Arena/HeartEast") == nullptr; }, 200));
        EXPECT_EQ(f.sheep->Lives(), c.livesAfter);
        // One notification even at full lives, where the number does not change; the heart is used
        // up there too.
        EXPECT_EQ(notifications, 1);
    }
}

TEST(Player, DeathPlaysOnceAndRaisesOnDieWhenTheAnimationEnds) {
    ArenaFixture f;
    f.Start({0, 0, -5});
    int died = 0;
    f.sheep->onDie.Subscribe([&] { ++died; });
    f.Aim(kUp, 1.0f);  // aiming in slow motion when the hit comes
    f.sheep->TakeDamage(nullptr, 11);
    // Lives are not held at 0: 10 less 11 reads as -1.
    EXPECT_EQ(f.sheep->Lives(), -1);
    EXPECT_FALSE(f.sheep->IsAlive());
    // Death ends the slow motion at once, although the pointer is still down.
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
    EXPECT_FALSE(f.sheep->directionArrow->sceneObject().activeSelf());
    f.Frames(1);
    EXPECT_TRUE(f.sheep->animator->IsInState("Die"));
    EXPECT_EQ(died, 0);
    ASSERT_TRUE(f.FramesUntil([&] { return died > 0; }, 120));
    // Runs well past the end of the animation so that a second raise of the event would be
    // counted.
    f.Frames(120);
    EXPECT_EQ(died, 1);
    f.sheep->TakeDamage(nullptr, 1);  // ignored once dead
    EXPECT_EQ(f.sheep->Lives(), -1);
    f.Release();  // nor does the stick do anything
    EXPECT_EQ(f.sheep->PendingAttack(), glm::vec3(0.0f));
}

// Each case puts another animator request beside the fatal hit with no frame between them, so both
// are pending when the animator next updates. Death has to win in either order, or onDie would not
// be raised.
TEST(Player, NothingInTheDyingStepCutsTheDeathShort) {
    struct Case {
        const char* name;
        void (*before)(PlayerController&);  // in the same step, before the fatal hit
        void (*after)(PlayerController&);   // and after it
    };
    const Case cases[] = {
        {"the level is won", [](PlayerController&) {}, [](PlayerController& sheep) { sheep.Win(); }},
        {"a horn strike lands", [](PlayerController& sheep) { sheep.animator->SetTrigger("attack"); },
         [](PlayerController&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArenaFixture f;
        f.Start({0, 0, -5});
        int died = 0;
        f.sheep->onDie.Subscribe([&] { ++died; });
        c.before(*f.sheep);
        // Brings the lives to exactly 0, which already counts as dead.
        f.sheep->TakeDamage(nullptr, 10);
        c.after(*f.sheep);
        EXPECT_FALSE(f.sheep->CanMove());
        f.Frames(2);
        EXPECT_TRUE(f.sheep->animator->IsInState("Die"));
        // The death state lasts 1 s: 50 frames.
        EXPECT_TRUE(f.FramesUntil([&] { return died > 0; }, 60)) << f.sheep->animator->CurrentStateName();
        f.Frames(120);
        EXPECT_EQ(died, 1);
        EXPECT_EQ(f.sheep->Lives(), 0);
    }
}

TEST(Player, NoAimCarriesIntoTheNextLevel) {
    struct Case {
        const char* name;
        bool won;  // else the level is left from the middle of the aim
    };
    for (const Case c : {Case{"won while aiming", true}, Case{"left while aiming", false}}) {
        SCOPED_TRACE(c.name);
        ArenaFixture f;
        f.Start({0, 0, -5});
        engine::SceneObject& arrow = f.sheep->directionArrow->sceneObject();
        f.Aim(kUp, 1.0f);
        ASSERT_TRUE(arrow.activeSelf());
        if (c.won) {
            f.sheep->Win();
            EXPECT_FALSE(arrow.activeSelf()) << "no aiming arrow over the victory";
            f.Release();  // ignored after the win
        }
        // The same sheep is initialized again, as for a next level. In the second case the pointer
        // is still down, so Initialize itself has to clear the aim.
        f.sheep->Initialize({0, 0, 5});
        EXPECT_FALSE(arrow.activeSelf());
        EXPECT_EQ(f.sheep->PendingAttack(), glm::vec3(0.0f));
    }
}

TEST(Player, AfterTheWinNothingHurts) {
    ArenaFixture f;
    f.Start({-6, 0, 4.5f});
    f.sheep->Win();
    // Ignored after the win, so the lives below are still the full 10.
    f.sheep->TakeDamage(nullptr, 3);
    EXPECT_EQ(f.sheep->Lives(), 10);
    f.Aim(kUp, 1.0f);
    // The press is ignored too: it would otherwise have slowed time to 0.2.
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
    f.Release();
    EXPECT_EQ(f.sheep->PendingAttack(), glm::vec3(0.0f));
}

TEST(Player, EveryLossOfLivesVibratesWhenVibrationIsOn) {
    struct Case {
        const char* name;
        bool vibroEnabled;
        std::int32_t damage;
        std::vector<std::int32_t> calls;
    };
    const Case cases[] = {
        {"a bite", true, 1, {100}},
        {"the last lives", true, 10, {100}},
        {"vibration off", false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArenaFixture f;
        base_module::Storage::SetVibroEnabled(c.vibroEnabled);
        f.Start({0, 0, 0});
        f.sheep->TakeDamage(nullptr, c.damage);
        // Checked without running a frame, so the pulse must be issued inside TakeDamage.
        // Comparing the whole list also rules out a second pulse.
        EXPECT_EQ(f.vibrator->calls, c.calls);
    }
}

}  // namespace
}  // namespace game::testing
