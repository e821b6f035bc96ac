/*
 * Steps particle effects through fixed frames and compares counts and states with hand-worked
 * numbers. A frame here is 0.02 s, so 50 frames make one second. AddEffect gives the common setup
 * of 10 particles per second living 0.5 s in a 1 s cycle, and each test changes what it needs
 * before playing or emitting.
 */
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {
// Stopped until played, so each test says when the effect starts.
ParticleSystem& AddEffect(SceneObject& object) {
    auto& p = object.AddComponent<ParticleSystem>();
    p.Stop();  // it played on being added to a live object
    p.playOnAwake = false;
    p.loop = false;
    p.duration = 1.0f;
    p.rateOverTime = 10.0f;
    p.startLifetime = 0.5f;
    return p;
}
}  // namespace

TEST(ParticleSystem, CountRisesHoldsAndDiesAwayOverOneCycle) {
    TestRuntime rt;
    ParticleSystem& p = AddEffect(rt.scene().CreateObject("Dust"));
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    EXPECT_TRUE(p.IsPlaying());
    // 0.22 * 10 = 2.2, of which two whole particles have appeared.
    rt.Frames(11);  // 0.22 s at 10 per second
    EXPECT_EQ(p.ParticleCount(), 2);
    rt.Frames(29);  // 0.8 s: steady, each lives 0.5 s
    // Rate times lifetime is 10 * 0.5 = 5; the margin of one allows for births and deaths falling
    // on the same frame.
    EXPECT_NEAR(p.ParticleCount(), 5, 1);
    EXPECT_NEAR(p.Time(), 0.8f, 1e-4f);
    // Now at 1.1 s, past the 1 s duration, while particles born after 0.6 s are still alive.
    rt.Frames(15);  // the cycle is over: no new ones
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsPlaying());  // still has particles
    // At 1.7 s even a particle born at the very end of the cycle, due to die at 1.5 s, is gone.
    rt.Frames(30);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FALSE(p.IsAlive());
}

TEST(ParticleSystem, BurstsFireAtTheirTimeEveryLoop) {
    TestRuntime rt;
    ParticleSystem& p = AddEffect(rt.scene().CreateObject("Leaves"));
    p.rateOverTime = 0.0f;
    p.loop = true;
    // Longer than the whole test, so nothing dies and the count is the sum of the bursts so far.
    p.startLifetime = 10.0f;
    p.bursts = {{0.0f, 5}, {0.5f, 3}};
    p.Play();
    rt.Frames(1);
    EXPECT_EQ(p.ParticleCount(), 5);
    // 26 frames are 0.52 s, just past the second burst: 5 + 3 = 8.
    rt.Frames(25);
    EXPECT_EQ(p.ParticleCount(), 8);
    // 51 frames are 1.02 s, so the burst at time 0 has fired again: 8 + 5 = 13.
    rt.Frames(25);  // into the second loop
    EXPECT_EQ(p.ParticleCount(), 13);
}

TEST(ParticleSystem, EmitWorksStoppedAndRespectsTheCap) {
    TestRuntime rt;
    ParticleSystem& p = AddEffect(rt.scene().CreateObject("Impact"));
    p.maxParticles = 8;
    p.Emit(5);
    EXPECT_EQ(p.ParticleCount(), 5);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.IsAlive());
    // There is room for three more, so the request is cut to fit rather than refused.
    p.Emit(5);
    EXPECT_EQ(p.ParticleCount(), 8);
    rt.Frames(30);  // they live 0.5 s, playing or not
    EXPECT_EQ(p.ParticleCount(), 0);
}

TEST(ParticleSystem, PlayAndStopReachChildrenOnlyWhenAsked) {
    TestRuntime rt;
    SceneObject& root = rt.scene().CreateObject("Stun");
    ParticleSystem& parent = AddEffect(root);
    ParticleSystem& child = AddEffect(root.CreateChild("Stars"));
    parent.Play(/*withChildren=*/false);
    EXPECT_FALSE(child.IsPlaying());
    // Children are included by default, and a parent that is already playing still passes the call
    // on.
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    rt.Frames(10);
    parent.Stop(/*withChildren=*/false);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_GT(parent.ParticleCount(), 0);  // stopping lets live particles fade out
    // The parent is already stopped, yet the call must still reach the child and clear it.
    parent.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST(ParticleSystem, PlayingAgainWhilePlayingCarriesOn) {
    TestRuntime rt;
    ParticleSystem& p = AddEffect(rt.scene().CreateObject("Leaves"));
    p.Play();
    rt.Frames(20);
    p.Play();
    // 20 frames are 0.4 s; a restart would have put the time back to 0.
    EXPECT_NEAR(p.Time(), 0.4f, 1e-4f);
}

TEST(ParticleSystem, PlayOnAwakeAndDeactivationForAPooledObject) {
    TestRuntime rt;
    SceneObject& o = rt.scene().CreateObject("Trail");
    ParticleSystem& p = AddEffect(o);
    p.Play();
    rt.Frames(10);
    // Deactivating clears the particles as well as stopping, so a reused object doesn't show those
    // of its last use.
    o.SetActive(false);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.ParticleCount(), 0);
    p.playOnAwake = true;
    o.SetActive(true);
    EXPECT_TRUE(p.IsPlaying());
    // No frame has run since activation, so any particle here would be an old one.
    EXPECT_EQ(p.ParticleCount(), 0);
}

TEST(ParticleSystem, WorldSpaceParticlesStayBehindAMovingEmitter) {
    TestRuntime rt;
    SceneObject& o = rt.scene().CreateObject("Smoke");
    ParticleSystem& p = AddEffect(o);
    p.simulationSpace = SimulationSpace::World;
    // With no speed and no radius the particle is born exactly at the emitter and doesn't drift,
    // so its x stays at the old position when the emitter moves to 10.
    p.startSpeed = 0.0f;
    p.radius = 0.0f;
    p.Emit(1);
    o.transform().SetPosition({10, 0, 0});
    rt.Frames(1);
    EXPECT_NEAR(p.Particles()[0].position.x, 0.0f, 1e-5f);
}

TEST(ParticleSystem, EffectsLeaveTheGameRandomSequenceAlone) {
    TestRuntime rt;
    // Taken before the component exists, so random draws during its creation would be noticed too,
    // along with those of playing and emitting.
    const auto before = Random::Generator().StateHash();
    ParticleSystem& p = AddEffect(rt.scene().CreateObject("Dust"));
    p.Play();
    p.Emit(50);
    rt.Frames(20);
    EXPECT_EQ(Random::Generator().StateHash(), before);
}
