/*
 * Checks how CameraFraming fits an orthographic camera to the walkable ground of the loaded
 * scenes, in the part of the screen below the HUD. Framed builds the camera, the canvas and the
 * framing, and a test then sets a screen size, loads ground and steps frames, since the fit is
 * made during a frame and not at the call. The results are read by projecting world points to the
 * viewport or from the camera's orthographicSize.
 */
#include "base_module/camera/CameraFraming.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using base_module::CameraFraming;

namespace {

// Tolerance in viewport units, that is, a thousandth of the screen's width or height.
constexpr float kEps = 1e-3f;

// A camera pitched 60 degrees down over no ground yet, with a framing of 1.5 m and a
// 720 x 1280 canvas whose top 200 units are the HUD's.
struct Framed {
    engine::testing::TestRuntime rt;
    engine::SceneObject* rig = nullptr;
    engine::Camera* camera = nullptr;
    CameraFraming* framing = nullptr;
    engine::Canvas* hud = nullptr;

    Framed() {
        auto& canvasObject = rt.scene().CreateObject("Hud");
        canvasObject.AddComponent<engine::RectTransform>();
        hud = &canvasObject.AddComponent<engine::Canvas>();
        rig = &rt.scene().CreateObject("Rig");
        // The rig is off while its components are added and set up, so the framing first becomes
        // active with hud and hudTop already in place.
        rig->SetActive(false);
        rig->transform().SetPosition({3, 20, -14});
        rig->transform().SetEulerAngles({60, 0, 0});
        camera = &rig->AddComponent<engine::Camera>();
        // The tests recognise a camera that has not been framed by this size and by the rig's x of
        // 3.
        camera->orthographicSize = 12.0f;
        framing = &rig->AddComponent<CameraFraming>();
        framing->hud = hud;
        framing->hudTop = 200.0f;
        rig->SetActive(true);
    }
    /// Walkable ground `halfX` by `halfZ` metres about `centre`, top at y = 0, in a scene of its own.
    void LoadGround(const std::string& name, float halfX, float halfZ, glm::vec3 centre = {0, 0, 0}) {
        // The name and sizes are captured by value because the builder may run after this function
        // has returned. Callers step a frame after LoadGround before they read the camera.
        rt.scenes().RegisterBuilder(name, [=](engine::Scene& scene) -> engine::Result<> {
            auto ground = std::make_unique<engine::SceneObject>("Ground");
            ground->transform().SetPosition(centre);
            auto& source = ground->AddComponent<engine::NavMeshSource>();
            // The box is 0.2 high and centred at -0.1, which puts its top at -0.1 + 0.1 = 0.
            source.center = {0, -0.1f, 0};
            source.size = {2 * halfX, 0.2f, 2 * halfZ};
            scene.AddRoot(std::move(ground));
            return {};
        });
        rt.scenes().LoadScene(name);
    }
    void Resize(glm::vec2 pixels) { engine::InputSystem::Of(rt.runtime()).state().screenSize = pixels; }
    glm::vec2 Screen() { return engine::InputSystem::Of(rt.runtime()).state().screenSize; }
    // The aspect is width over height of the current screen, so call Resize first. In the result x
    // and y run from 0 to 1 across the screen, y upwards, and z is the depth in front of the
    // camera.
    glm::vec3 Viewport(const glm::vec3& world) { return camera->WorldToViewportPoint(world, Screen().x / Screen().y); }
};

}  // namespace

TEST(CameraFraming, KeepsTheGroundAndItsMarginWholeBelowTheHud) {
    struct Case {
        const char* name;
        glm::vec2 screen;
        float halfX, halfZ;
    };
    // The screens and grounds are mixed so that the width limits the fit in some cases and the
    // height in others.
    const Case cases[] = {
        {"9:16", {720, 1280}, 8, 8},       {"9:20", {720, 1600}, 12, 12},     {"16:9", {1280, 720}, 8, 8},
        {"16:9 wide", {1280, 720}, 12, 6}, {"9:16 deep", {720, 1280}, 5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framed f;
        f.Resize(c.screen);
        // The ground is centred away from the origin, so a fit that assumed the origin would fail
        // the centring checks.
        f.LoadGround("Arena", c.halfX, c.halfZ, {2, 0, 1});
        f.rt.Frames(1);
        const float margin = f.framing->margin;
        // The HUD's 200 canvas units become pixels through the scale factor, then a share of the
        // height. At 720 x 1280 and a factor of 1 this is 1 - 200 / 1280 = 0.84375.
        const float hudBottom = 1.0f - 200.0f * f.hud->scaleFactor() / c.screen.y;
        glm::vec2 low(1.0f), high(0.0f);
        // Projects the eight corners of the ground widened by the margin and raised to the
        // framing's height. The view is orthographic, so if the corners are inside the frame, the
        // whole box is.
        for (float x : {2 - c.halfX - margin, 2 + c.halfX + margin})
            for (float z : {1 - c.halfZ - margin, 1 + c.halfZ + margin})
                for (float y : {0.0f, f.framing->height}) {
                    const glm::vec3 v = f.Viewport({x, y, z});
                    low = glm::min(low, glm::vec2(v));
                    high = glm::max(high, glm::vec2(v));
                    // A corner nearer than the near plane would be cut off even if its x and y
                    // were on the screen.
                    EXPECT_GT(v.z, f.camera->nearClipPlane);
                }
        EXPECT_GE(low.x, -kEps);
        EXPECT_LE(high.x, 1 + kEps);
        EXPECT_GE(low.y, -kEps);
        EXPECT_LE(high.y, hudBottom + kEps);
        // Tight on one axis: the arena is as large as the screen allows.
        EXPECT_TRUE(std::fabs(high.x - low.x - 1) < kEps || std::fabs(high.y - low.y - hudBottom) < kEps)
            << "x " << low.x << ".." << high.x << " y " << low.y << ".." << high.y;
        EXPECT_NEAR((low.x + high.x) / 2, 0.5f, kEps);  // centred across
        // Vertically the centre is that of the free band and not of the screen: about 0.42 when
        // hudBottom is 0.84375.
        EXPECT_NEAR((low.y + high.y) / 2, hudBottom / 2, kEps);
    }
}

TEST(CameraFraming, RefitsOnResizeAndOnALoadButNotWhileOff) {
    Framed f;
    f.rt.Frames(1);  // no ground yet: the camera stays as authored
    EXPECT_FLOAT_EQ(f.camera->orthographicSize, 12.0f);
    EXPECT_FLOAT_EQ(f.rig->transform().Position().x, 3.0f);

    f.LoadGround("Small", 5, 5);
    f.rt.Frames(1);
    const float portrait = f.camera->orthographicSize;
    EXPECT_NE(portrait, 12.0f);
    f.Resize({1280, 720});
    f.rt.Frames(1);
    const float landscape = f.camera->orthographicSize;
    // It is the same ground both times. The narrow portrait screen has to show more height to fit
    // the ground's width, so its size is the larger one.
    EXPECT_LT(landscape, portrait);

    // With fit off, neither the new screen size nor the new ground may move the camera.
    f.framing->fit = false;
    f.Resize({720, 1280});
    f.LoadGround("Large", 10, 10);
    f.rt.Frames(2);
    EXPECT_FLOAT_EQ(f.camera->orthographicSize, landscape);
    f.framing->fit = true;
    // Switching fit back on is enough to catch up with the resize and the load that happened
    // meanwhile. The screen is portrait again, so the size is compared with the portrait one.
    f.rt.Frames(1);
    EXPECT_GT(f.camera->orthographicSize, portrait);  // both grounds, framed together
}
