// The shipped camera rig over every shipped arena: the whole arena in view at phone
// and desktop shapes, clear of the HUD strip, and the sheep never behind the near wall.
#include "base_module/camera/CameraFraming.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/data/Levels.h"
#include "game/game/CameraRotator.h"
#include "game/game/GameController.h"
#include "tests/game/game/MatchFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <fstream>

using game::testing::MatchFixture;

namespace {

// The slack is in viewport units, where 1 is the full width or height, so on a 1280 px high screen
// it forgives about 1.3 px.
constexpr float kEps = 1e-3f;

struct Screen {
    const char* name;
    glm::vec2 pixels;
};
const Screen kScreens[] = {{"9:16", {720, 1280}}, {"9:20", {720, 1600}}, {"16:9", {1280, 720}}};

// Measures the wall as drawn, not its collider. A missing object or renderer fails the test
// without ending it, and the default Bounds returned then enters the caller's sums, so further
// failures on that level may be mere consequences.
engine::Bounds WallBounds(const engine::Scene& level, std::int32_t number, const char* wall) {
    const engine::SceneObject* object = level.Find(fmt::format("Arena-{}/{}", number, wall));
    const auto* renderer = object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) {
        ADD_FAILURE() << "level " << number << " has no drawn " << wall;
        return {};
    }
    return renderer->WorldBounds();
}

// Reads the height from the screen's template, so a resized strip shows up as a mismatch with the
// rig's hudTop. It looks through the direct children of the root and returns canvas units, not
// pixels.
float TopStripHeight() {
    std::ifstream file(engine::testing::AssetRoot() / "templates/windows/Game.json");
    const nlohmann::json game = nlohmann::json::parse(file);
    for (const auto& child : game["children"])
        if (child["name"] == "TopStrip")
            for (const auto& component : child["components"])
                if (component["type"] == "RectTransform") return component["sizeDelta"][1].get<float>();
    ADD_FAILURE() << "the game screen has no TopStrip";
    return 0.0f;
}

}  // namespace

TEST(ArenaFraming, EveryArenaIsWholeBelowTheHudAndTheNearWallHidesNoSheep) {
    MatchFixture f(MatchFixture::Kind::Shipped);
    ASSERT_TRUE(f.controller && f.rotator);
    auto& scenes = f.runtime().scenes();
    auto* framing = f.rotator->Framing();
    ASSERT_NE(framing, nullptr) << "the camera rig has no framing";
    EXPECT_FLOAT_EQ(framing->hudTop, TopStripHeight()) << "the view leaves the HUD strip's height clear";
    const auto* camera = f.rotator->sceneObject().GetComponent<engine::Camera>();
    auto& input = engine::InputSystem::Of(f.runtime()).state();
    const auto levelCount = static_cast<std::int32_t>(f.controller->levels->levelsData.size());
    for (std::int32_t number = 1; number <= levelCount; ++number) {
        f.Start(number);
        // One fixture plays all the levels, so the wait is for this number: a plain "has started"
        // would already be true from the level before.
        ASSERT_TRUE(f.FramesUntil([&] { return f.started == number; })) << "level " << number;
        const engine::Scene* level = scenes.GetScene(game::GameController::LevelSceneName(number));
        ASSERT_NE(level, nullptr);
        engine::Bounds walls = WallBounds(*level, number, "WallNorth");
        for (const char* wall : {"WallSouth", "WallEast", "WallWest"})
            walls.Encapsulate(WallBounds(*level, number, wall));
        const engine::Bounds south = WallBounds(*level, number, "WallSouth");
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(fmt::format("level {} at {}", number, screen.name));
            // The size is set before the frame is stepped, because the fitted camera and the
            // canvas scale read below must belong to this screen.
            input.screenSize = screen.pixels;
            f.Frames(1);
            const float aspect = screen.pixels.x / screen.pixels.y;
            // Canvas units times the scale factor give pixels, and viewport y grows upwards. A
            // strip of 100 units at scale 2 on 1280 px would cover 200 / 1280 = 0.156, leaving the
            // arena up to 0.844.
            const float hudBottom = 1.0f - framing->hudTop * framing->hud->scaleFactor() / screen.pixels.y;
            // The walls' outer corners in view: the inner corners have the walls' thickness around them.
            const glm::vec3 lo = walls.Min(), hi = walls.Max();
            // The bits of corner pick the high or low side of x, y and z: corner 5 (binary 101) is
            // high x, low y, high z.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
                const glm::vec3 v = camera->WorldToViewportPoint(p, aspect);
                EXPECT_GE(v.x, -kEps);
                EXPECT_LE(v.x, 1 + kEps);
                EXPECT_GE(v.y, -kEps);
                EXPECT_LE(v.y, hudBottom + kEps);
            }
            // The sheep against the near wall (its collider is 0.5 m): above a quarter of
            // its height it shows over the wall's inner top edge.
            const float inner = south.Max().z;
            const glm::vec3 wallEdge = camera->WorldToViewportPoint({0, south.Max().y, inner}, aspect);
            const glm::vec3 sheepLow = camera->WorldToViewportPoint({0, 0.25f, inner + 0.5f}, aspect);
            // A higher viewport y is higher on the screen, so the low point of the sheep is drawn
            // above the wall's edge and is not covered by it.
            EXPECT_GT(sheepLow.y, wallEdge.y);
        }
    }
}
