#include "engine/core/Scene.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {
// A projectile at 10 units per second along +x; each frame moves it 0.2.
struct Flight {
    TestRuntime rt;
    SceneObject& needle = rt.scene().CreateObject("Needle");
    TrailRenderer& trail = needle.AddComponent<TrailRenderer>();

    Flight() {
        trail.time = 0.5f;
        trail.minVertexDistance = 0.1f;
    }
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            needle.transform().Translate({0.2f, 0, 0});
            rt.Frames(1);
        }
    }
};
}  // namespace

TEST(TrailRenderer, DropsPointsAsItMovesAndForgetsOldOnes) {
    Flight f;
    f.Fly(10);
    EXPECT_EQ(f.trail.PointCount(), 10u);
    EXPECT_NEAR(f.trail.Point(9).position.x, 2.0f, 1e-4f);
    f.Fly(40);  // 1 s of flight: only the last 0.5 s stays
    EXPECT_NEAR(static_cast<float>(f.trail.PointCount()), 26.0f, 1.0f);
    EXPECT_GT(f.trail.Point(0).position.x, 4.5f);
    const Bounds b = f.trail.WorldBounds();
    EXPECT_NEAR(b.Max().x, 10.0f + 0.5f, 1e-3f);  // head plus half the width
}

TEST(TrailRenderer, StandingStillAddsNothing) {
    Flight f;
    f.rt.Frames(10);
    EXPECT_EQ(f.trail.PointCount(), 1u);
}

TEST(TrailRenderer, ClearAndStopEmittingAndDisable) {
    Flight f;
    f.Fly(10);
    f.trail.Clear();
    EXPECT_EQ(f.trail.PointCount(), 0u);

    f.trail.emitting = false;
    f.Fly(5);
    EXPECT_EQ(f.trail.PointCount(), 0u);

    f.trail.emitting = true;
    f.trail.SetEnabled(false);
    f.Fly(5);
    EXPECT_EQ(f.trail.PointCount(), 0u);
    // Relaunched from the pool: cleared and enabled, the trail starts where it is now.
    f.needle.transform().SetPosition({-20, 0, 0});
    f.trail.Clear();
    f.trail.SetEnabled(true);
    f.Fly(3);
    EXPECT_EQ(f.trail.PointCount(), 3u);
    EXPECT_NEAR(f.trail.Point(0).position.x, -19.8f, 1e-4f);
}
