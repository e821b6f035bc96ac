// A still screen costs no drawing: frames that show what the last drawn one showed are
// skipped, and any change (a mesh, a colour, a text, the target size) draws at once.
#include "engine/input/InputSystem.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/StillFrameFilter.h"
#include "tests/engine/render/DemoScene.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::testing {
namespace {

// The filter stands between the renderer and the real back end, so it sees each frame first and
// decides whether to pass it on. It is declared between them because it is built on the one and
// handed to the other.
struct Rig {
    TestRuntime rt;
    NullRenderBackend backend;
    StillFrameFilter still{backend};
    SceneRenderer renderer{rt.runtime(), still};
    DemoScene demo{rt.scene()};
    Rig() { engine::InputSystem::Of(rt.runtime()).state().screenSize = {360, 640}; }
    bool Draws() {
        rt.Frames(1);
        return still.drewLastFrame();
    }
};

TEST(StillFrameFilter, SkipsRepeatedFramesAndDrawsEveryChange) {
    struct Case {
        const char* change;
        std::function<void(Rig&)> act;
    };
    const Case cases[] = {
        {"a mesh moved",
         [](Rig& r) {
             r.demo.right->transform().SetPosition({2.5f, 0, 0});
         }},
        {"a colour",
         [](Rig& r) {
             // This recolours the renderer's own copy of the material, so the change must be
             // noticed there too.
             r.demo.right->GetMaterial()->color = {1, 1, 0, 1};
         }},
        {"a text", [](Rig& r) { r.demo.label->SetText("changed"); }},
        {"the camera turned",
         [](Rig& r) {
             r.demo.camera->transform().SetLocalEulerAngles({10, 0, 0});
         }},
        {"the target size",
         [](Rig& r) {
             r.renderer.SetTargetSize({400, 640});
         }},
        {"the window's picture lost", [](Rig& r) { r.still.Invalidate(); }},
    };
    Rig rig;
    EXPECT_TRUE(rig.Draws()) << "the first frame";
    // One rig serves all the cases, so changes pile up. The still frame at the top of each round
    // also proves that the previous change was drawn once and then settled.
    for (const Case& c : cases) {
        EXPECT_FALSE(rig.Draws()) << "still, before: " << c.change;
        c.act(rig);
        EXPECT_TRUE(rig.Draws()) << c.change;
    }
    EXPECT_EQ(rig.backend.framesDrawn(), rig.still.framesDrawn());
    // Six cases give 1 + 6 = 7 drawn frames, the first one included, and 6 skipped.
    EXPECT_EQ(rig.still.framesDrawn(), 1 + std::ssize(cases));
    EXPECT_EQ(rig.still.framesSkipped(), std::ssize(cases));
}

}  // namespace
}  // namespace engine::testing
