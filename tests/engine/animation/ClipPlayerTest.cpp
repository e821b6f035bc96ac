/*
 * Plays clips by default and by name on a ClipPlayer in a running scene, and checks that the scale
 * returns to its original value when a clip ends or is replayed.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {
// Hit comes first in the list, which makes it the clip that Play() starts without a name.
ClipPlayer& MakeHearts(TestRuntime& rt) {
    auto hearts = std::make_unique<SceneObject>("Hearts");
    auto& player = hearts->AddComponent<ClipPlayer>();
    AnimationClip hit{"Hit", 0.2f, false, {}};
    hit.motion.kind = MotionKind::Pulse;
    hit.motion.amplitude = 0.5f;
    player.clips = {hit, AnimationClip{"Idle", 1.0f, true, {}}};
    return *rt.scene().AddRoot(std::move(hearts)).GetComponent<ClipPlayer>();
}
}  // namespace

TEST(ClipPlayer, PlaysTheDefaultClipOnceAndRestoresThePose) {
    TestRuntime rt;
    ClipPlayer& player = MakeHearts(rt);
    EXPECT_FALSE(player.IsPlaying());
    ASSERT_TRUE(player.Play());
    EXPECT_TRUE(player.IsPlaying("Hit"));
    // Five frames of 0.02 s are half of the 0.2 s clip, so the scale peaks at 1 + 0.5.
    rt.Frames(5);  // the middle of the pulse
    EXPECT_NEAR(player.transform().LocalScale().x, 1.5f, 0.01f);
    rt.Frames(6);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(player.transform().LocalScale().x, 1.0f);
}

TEST(ClipPlayer, PlaysByNameLoopsAndStops) {
    TestRuntime rt;
    ClipPlayer& player = MakeHearts(rt);
    ASSERT_TRUE(player.Play("Idle"));
    // Three seconds, three times the length of Idle, so only looping keeps it playing.
    rt.Frames(150);
    EXPECT_TRUE(player.IsPlaying("Idle"));
    EXPECT_FALSE(player.IsPlaying("Hit"));
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());

    ScopedLogCapture log;
    EXPECT_FALSE(player.Play("Jump"));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(log.Contains("no clip named 'Jump'", LogLevel::Warning));
}

TEST(ClipPlayer, ReplayingMidClipStartsFromTheOriginalPose) {
    TestRuntime rt;
    ClipPlayer& player = MakeHearts(rt);
    player.Play();
    rt.Frames(3);
    player.Play();  // a second loss of lives while the hearts still swell
    // Enough for a full clip from the restart. Had the replay taken the swollen scale as its pose,
    // the result would stay above 1.
    rt.Frames(11);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(player.transform().LocalScale().x, 1.0f);
}
