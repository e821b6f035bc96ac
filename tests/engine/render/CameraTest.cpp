/*
 * Places a camera in a test scene and compares projected world points with viewport coordinates,
 * where 0.5 is the centre and 1 the right or top edge. The aspect ratio is passed in, so no window
 * size matters.
 */
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

TEST(Camera, OrthographicSizeIsHalfTheVisibleHeight) {
    TestRuntime rt;
    SceneObject& rig = rt.scene().CreateObject("Camera");
    rig.transform().SetPosition({0, 0, -10});
    Camera& cam = rig.AddComponent<Camera>();
    cam.orthographicSize = 5.0f;
    const float aspect = 2.0f;

    // Half the height is 5 and half the width 5 * 2 = 10, so this point is the top right corner.
    // The z result is the distance from the camera, 0 - (-10) = 10.
    const glm::vec3 topRight = cam.WorldToViewportPoint({10, 5, 0}, aspect);
    EXPECT_NEAR(topRight.x, 1.0f, 1e-5f);
    EXPECT_NEAR(topRight.y, 1.0f, 1e-5f);
    EXPECT_NEAR(topRight.z, 10.0f, 1e-5f);
    const glm::vec3 centre = cam.WorldToViewportPoint({0, 0, 3}, aspect);
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);

    cam.orthographicSize = 10.0f;  // zooming out halves the offset on screen
    // Half the width is now 20, so x is 0.5 + 10 / 20 / 2 = 0.75.
    EXPECT_NEAR(cam.WorldToViewportPoint({10, 5, 0}, aspect).x, 0.75f, 1e-5f);
}

TEST(Camera, PlusXIsOnTheRightOfAForwardLookingCamera) {
    TestRuntime rt;
    SceneObject& rig = rt.scene().CreateObject("Camera");
    // Looking down at the arena from above and behind, as the game's camera does.
    rig.transform().SetPosition({0, 10, -10});
    // Pitched 45 degrees down from (0, 10, -10), the camera looks straight at the origin.
    rig.transform().SetEulerAngles({45, 0, 0});
    Camera& cam = rig.AddComponent<Camera>();
    const glm::vec3 right = cam.WorldToViewportPoint({3, 0, 0}, 1.0f);
    const glm::vec3 ahead = cam.WorldToViewportPoint({0, 0, 3}, 1.0f);
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_GT(ahead.y, 0.5f);  // farther along +z shows higher on screen
}
