// The frame the renderer gathers, checked headless through the null back end.
#include "engine/render/BlobShadow.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestRuntime.h"
#include "tests/engine/render/DemoScene.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Members are built in declaration order: the renderer needs the runtime and the back end to
// exist, and the demo needs the scene. The screen size is set before the first frame, because the
// renderer takes its target size from it.
struct Rig {
    TestRuntime rt;
    NullRenderBackend backend;
    SceneRenderer renderer{rt.runtime(), backend};
    DemoScene demo{rt.scene()};
    Rig() { engine::InputSystem::Of(rt.runtime()).state().screenSize = {360, 640}; }
    // Advancing the runtime by one frame is what makes the renderer draw; no test calls it
    // directly. The list belongs to the back end, so read what you need before asking for another
    // frame.
    const RenderList& Frame() {
        rt.Frames(1);
        return backend.lastList();
    }
};

// Where a world point lands on the target, 0..1 from the bottom left.
glm::vec2 ScreenOf(const CameraPass& pass, const glm::vec3& world) {
    // Dividing by w gives -1..1 across the target, and halving and adding 0.5 moves that to 0..1.
    // A point straight ahead of the camera lands at 0.5.
    const glm::vec4 clip = pass.projection * pass.view * glm::vec4(world, 1.0f);
    return glm::vec2(clip) / clip.w * 0.5f + 0.5f;
}

TEST(SceneRenderer, GathersMeshesUiAndTheCameraOnce) {
    Rig rig;
    const RenderList& list = rig.Frame();
    EXPECT_EQ(rig.backend.framesDrawn(), 1);
    EXPECT_EQ(list.targetSize, glm::ivec2(360, 640));
    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_TRUE(list.passes[0].clearColor);
    // The box, the sphere and the capsule; the label travels separately as UI.
    EXPECT_EQ(list.meshes.size(), 3u);
    EXPECT_EQ(rig.backend.stats().meshes, 3);
    // The label is one batch over the font's coverage texture.
    ASSERT_EQ(list.uiBatches.size(), 1u);
    ASSERT_NE(list.uiBatches[0].texture, nullptr);
    EXPECT_EQ(list.uiBatches[0].texture->channels, 1);
    // A glyph quad takes six vertices, so this asks for more than eight quads.
    EXPECT_GT(list.uiBatches[0].count, 6u * 8u);
    // One call for each of the three meshes and one for the label's batch.
    EXPECT_EQ(rig.backend.stats().drawCalls, 3 + 1);
    // UI vertices are screen pixels: the label sits in the top 60 pixels.
    for (const UiDrawVertex& v : list.ui) EXPECT_GE(v.position.y, 640.0f - 60.0f - 1.0f);
}

// Guards against a mirrored view or projection. The cameras stand at x = 0 and turn only about x,
// so world x = 0 falls on the middle of the screen and +x must land beyond 0.5.
TEST(SceneRenderer, PlusXShowsOnTheRightForEveryCameraPose) {
    struct Pose {
        const char* name;
        glm::vec3 position;
        glm::vec3 euler;
    };
    const Pose poses[] = {
        {"front", {0, 0, -10}, {0, 0, 0}},
        {"tilted down like the game's rig", {0, 20, -10}, {60, 0, 0}},
        {"straight down", {0, 20, 0}, {90, 0, 0}},
    };
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        // A new rig for each pose, so no camera setting carries over.
        Rig rig;
        rig.demo.camera->transform().SetLocalPosition(pose.position);
        rig.demo.camera->transform().SetLocalEulerAngles(pose.euler);
        const CameraPass& pass = rig.Frame().passes.at(0);
        EXPECT_GT(ScreenOf(pass, {3, 0, 0}).x, 0.5f);
        EXPECT_LT(ScreenOf(pass, {-3, 0, 0}).x, 0.5f);
        if (pose.euler.x == 0) EXPECT_GT(ScreenOf(pass, {0, 3, 0}).y, 0.5f);
        else
            EXPECT_GT(ScreenOf(pass, {0, 0, 3}).y, 0.5f);  // seen from above, +z is up the screen
    }
}

TEST(SceneRenderer, TransparentMeshesComeLastFarToNearAndClearOnlyOnce) {
    Rig rig;
    // The near box is created before the far one, so the expected far-to-near order cannot come
    // from creation order. The camera looks along +z, which makes z = -2 nearer than z = 4.
    auto& nearGhost = DemoScene::AddShape(rig.rt.scene(), "Near", PrimitiveType::Box, {0, 0, -2}, 1, {1, 1, 1, 0.5f});
    auto& farGhost = DemoScene::AddShape(rig.rt.scene(), "Far", PrimitiveType::Box, {0, 0, 4}, 1, {1, 1, 1, 0.5f});
    // Alpha 0 would leave no trace on the screen, so this box must not reach the draw order at
    // all.
    DemoScene::AddShape(rig.rt.scene(), "Invisible", PrimitiveType::Box, {0, 0, 0}, 1, {1, 1, 1, 0.0f});
    auto& overlay = rig.rt.scene().CreateObject("Overlay camera").AddComponent<Camera>();
    overlay.depth = 5;
    // Cameras draw in rising depth, so the demo camera at -1 comes before the overlay at 5. Only
    // the first pass may clear the colour; a second clear would wipe the first picture.
    rig.demo.camera->depth = -1;
    const RenderList& list = rig.Frame();

    ASSERT_EQ(list.passes.size(), 2u);
    EXPECT_TRUE(list.passes[0].clearColor);
    EXPECT_FALSE(list.passes[1].clearColor);
    EXPECT_EQ(list.passes[0].background, DemoScene::kBackground);
    const CameraPass& pass = list.passes[0];
    // Three opaque shapes and two ghosts. The order range is split at opaqueEnd: opaque draws
    // before it, transparent ones from it to orderEnd.
    ASSERT_EQ(pass.orderEnd - pass.orderBegin, 5u);  // the fully transparent one is skipped
    EXPECT_EQ(pass.opaqueEnd - pass.orderBegin, 3u);
    const glm::mat4 farModel = farGhost.transform().LocalToWorldMatrix();
    const glm::mat4 nearModel = nearGhost.transform().LocalToWorldMatrix();
    // The order array holds indices into the meshes, and the draws are recognised by their model
    // matrices, which differ because the boxes stand in different places.
    EXPECT_EQ(list.meshes[list.order[pass.opaqueEnd]].model, farModel);
    EXPECT_EQ(list.meshes[list.order[pass.opaqueEnd + 1]].model, nearModel);
}

TEST(SceneRenderer, DisabledAndInactiveThingsAreNotDrawn) {
    Rig rig;
    // Three ways to vanish: a disabled renderer, an inactive object and a disabled text. Only the
    // blue capsule is left.
    rig.demo.right->SetEnabled(false);
    rig.demo.top->sceneObject().SetActive(false);
    rig.demo.label->SetEnabled(false);
    const RenderList& list = rig.Frame();
    EXPECT_EQ(list.meshes.size(), 1u);
    EXPECT_TRUE(list.uiBatches.empty());
    rig.demo.camera->SetEnabled(false);
    EXPECT_TRUE(rig.Frame().passes.empty());
    // Back on, each is drawn once again.
    rig.demo.right->SetEnabled(true);
    rig.demo.top->sceneObject().SetActive(true);
    rig.demo.camera->SetEnabled(true);
    // Three again, not more: switching a component off and on must not enter it twice. The label
    // stays disabled.
    EXPECT_EQ(rig.Frame().meshes.size(), 3u);
    EXPECT_EQ(rig.Frame().passes.size(), 1u);
}

// A full-screen opaque panel (a menu over the arena) hides the cameras' picture, so no
// pass is drawn under it; one that lets anything through keeps the pass.
TEST(SceneRenderer, NoPassIsDrawnUnderAnOpaqueFullScreenPanel) {
    // Both conditions are needed to drop the pass: full opacity and full cover. An anchor of 0.99
    // leaves a strip of 6.4 of the 640 pixels open at the top, which is enough to keep it.
    struct Case {
        const char* name;
        glm::vec2 anchorMax;
        float alpha;
        std::size_t passes;
    } cases[] = {
        {"opaque over the screen", {1, 1}, 1.0f, 0},
        {"nearly opaque", {1, 1}, 0.99f, 1},
        {"short of the top", {1, 0.99f}, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // Made a sibling of the label, so the panel lives on the same screen-overlay canvas.
        SceneObject& panel = rig.demo.label->sceneObject().Parent()->CreateChild("Panel");
        auto& rect = panel.AddComponent<RectTransform>();
        // With a zero size delta the rectangle is exactly the span between its anchors, so {0, 0}
        // to {1, 1} fills the canvas.
        rect.SetAnchors({0, 0}, c.anchorMax);
        rect.SetSizeDelta({0, 0});
        panel.AddComponent<Image>().SetColor({0.2f, 0.3f, 0.4f, c.alpha});
        const RenderList& list = rig.Frame();
        EXPECT_EQ(list.passes.size(), c.passes);
        // Without a pass the meshes must not be drawn either, whatever else the frame holds.
        EXPECT_EQ(rig.backend.stats().meshes, c.passes ? 3 : 0);
        EXPECT_EQ(list.uiBatches.size(), 2u);  // the label and the panel are still drawn
    }
}

TEST(SceneRenderer, BlobShadowLiesFlatUnderItsObjectAndFadesAsItRises) {
    struct Case {
        float height;
        bool drawn;
        float radius, alpha;
    };
    // radius 1, alpha 0.4, gone 4 m above the ground at y = 0.5
    const Case cases[] = {
        {0.5f, true, 1.0f, 0.4f}, {0.0f, true, 1.0f, 0.4f}, {2.5f, true, 0.75f, 0.2f}, {4.5f, false, 0, 0}};
    // At height 2.5 the object is 2 m above the ground, half of the 4 m: alpha halves to 0.2,
    // while the radius shrinks only to 0.75. At height 0 it is below the ground, and the values
    // stay clamped at full strength instead of growing. At 4.5 nothing is left, so no draw is
    // expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Rig rig;
        // Counted before the actor exists, so the check below measures only what the shadow adds.
        const std::size_t before = rig.Frame().meshes.size();
        SceneObject& actor = rig.rt.scene().CreateObject("Actor");
        actor.transform().SetLocalPosition({3, c.height, -2});
        actor.transform().SetLocalEulerAngles({30, 45, 60});  // a tumbling body casts the same blob
        // The scale must not leak in either: the radius is in world units, so a body scaled by 2
        // still casts a disc 2 across, not 4.
        actor.transform().SetLocalScale({2, 5, 2});
        auto& shadow = actor.AddComponent<BlobShadow>();
        shadow.radius = 1;
        shadow.color = {0, 0, 0, 0.4f};
        shadow.groundHeight = 0.5f;
        const RenderList& list = rig.Frame();
        ASSERT_EQ(list.meshes.size(), before + (c.drawn ? 1 : 0));
        if (!c.drawn) continue;
        // The demo's own meshes are opaque; the shadow is expected as the last draw gathered.
        const MeshDraw& disc = list.meshes.back();
        EXPECT_TRUE(disc.transparent);
        EXPECT_NEAR(disc.color.a, c.alpha, 1e-5f);
        // Its bounds: a thin disc of the radius, centred under the object, just above the ground.
        const Bounds b = disc.mesh->bounds().Transformed(disc.model);
        const glm::vec3 lo = b.Min(), hi = b.Max();
        EXPECT_NEAR(hi.x - lo.x, 2 * c.radius, 1e-4f);
        EXPECT_NEAR(hi.z - lo.z, 2 * c.radius, 1e-4f);
        EXPECT_NEAR((lo.x + hi.x) / 2, 3.0f, 1e-4f);
        EXPECT_NEAR((lo.z + hi.z) / 2, -2.0f, 1e-4f);
        // The height is measured from the shadow's ground, not from the object, so the same limits
        // hold in each drawn case, even with the object below the ground.
        EXPECT_GT(lo.y, 0.5f - 1e-5f);
        EXPECT_LT(hi.y, 0.53f);
    }
}

TEST(SceneRenderer, ParticlesBecomeBillboardsAndTrailsRibbons) {
    Rig rig;
    SceneObject& sparks = rig.rt.scene().CreateObject("Sparks");
    auto& particles = sparks.AddComponent<ParticleSystem>();
    // With no steady emission and no speed, the four particles emitted below are the only ones,
    // and they stay where they appear.
    particles.rateOverTime = 0;
    particles.startSpeed = 0;
    particles.startSize = 2;
    particles.simulationSpace = SimulationSpace::World;
    particles.Emit(4);

    SceneObject& comet = rig.rt.scene().CreateObject("Comet");
    auto& trail = comet.AddComponent<TrailRenderer>();
    trail.minVertexDistance = 0.1f;
    trail.startWidth = 1;
    // Each step moves the comet by 1, well past the minimum distance of 0.1, and the frame after
    // each move lets the trail record the new place.
    for (int i = 0; i < 5; ++i) {
        comet.transform().SetLocalPosition({float(i), 0, 0});
        rig.rt.Frames(1);
    }
    const RenderList& list = rig.Frame();
    const CameraPass& pass = list.passes.at(0);
    const std::uint32_t vertices = pass.effectEnd - pass.effectBegin;
    const std::uint32_t trailQuads = std::uint32_t(trail.PointCount());  // one per segment, the head included
    // Particles and trail share one vertex range, six vertices to a quad. A trail count of 5 would
    // give 6 * (4 + 5) = 54.
    EXPECT_EQ(vertices, 6u * (4u + trailQuads));
    // A billboard faces the camera: its corners span startSize on the camera's x and y.
    glm::vec3 lo(1e9f), hi(-1e9f);
    // The first six vertices are one particle's quad, so particles must come before trails in the
    // range. The limits start inverted, so the first vertex replaces both.
    for (std::uint32_t i = pass.effectBegin; i < pass.effectBegin + 6; ++i) {
        lo = glm::min(lo, list.effects[i].position);
        hi = glm::max(hi, list.effects[i].position);
    }
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 1e-4f);
    EXPECT_NEAR(hi.y - lo.y, 2.0f, 1e-4f);
    // The demo camera is not turned here, so its x and y are the world's and the quad has no
    // depth.
    EXPECT_NEAR(hi.z - lo.z, 0.0f, 1e-4f);
    // Three meshes, one call for all the effects together, and one for the label.
    EXPECT_EQ(rig.backend.stats().drawCalls, 3 + 1 + 1);
}

}  // namespace
}  // namespace engine::testing
