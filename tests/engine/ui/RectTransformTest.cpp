/*
 * Checks how anchors, pivot, anchored position and size resolve to rectangles in screen pixels,
 * and that they keep up with resizing, direct moves, reparenting and canvas scaling. A RectLayout
 * lists anchor min, anchor max, pivot, anchored position and size delta in that order. Expected
 * rectangles are worked out in canvas units and multiplied by the canvas scale before comparing.
 * Changes to the canvas, the window or a parent are followed by a frame so that the layout pass
 * sees them.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {

struct Screen {
    const char* name;
    glm::vec2 pixels;
    float scale;       // expected canvas scale (reference 720x1280, match 0.5)
    glm::vec2 canvas;  // expected canvas size in canvas units
};

// Each case: a rectangle under the canvas and its expected rectangle in canvas units,
// given the canvas size W x H.
struct LayoutCase {
    const char* name;
    RectLayout rectLayout;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // canvas size as their argument.
    Rect (*expected)(glm::vec2 canvas);
};

// A match of 0.5 weighs the width and height ratios equally, as their geometric mean. For 1920 x
// 1080 they are 2.667 and 0.844, whose product is 2.25 and whose root is 1.5. Turning the
// reference size gives 1.778 and 0.5625, which cancel to 1.
const Screen kScreens[] = {
    {"portrait reference", {720, 1280}, 1.0f, {720, 1280}},
    {"landscape reference", {1280, 720}, 1.0f, {1280, 720}},
    {"portrait 1080p", {1080, 1920}, 1.5f, {720, 1280}},
    {"landscape 1080p", {1920, 1080}, 1.5f, {1280, 720}},
};

// Each size is the anchor span times the canvas plus the size delta, and the pivot sits at the
// same fraction of the anchor span plus the anchored position. In the last case the height is H -
// 100 and the pivot is at 0.25 H, so the bottom is 0.25 H - 0.25 (H - 100) = 25 for any H.
const LayoutCase kCases[] = {
    {"centred",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     [](glm::vec2 c) {
         return Rect{c.x / 2 - 100, c.y / 2 - 50, 200, 100};
     }},
    {"top strip with margins",
     {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 120}},
     [](glm::vec2 c) {
         return Rect{20, c.y - 140, c.x - 40, 120};
     }},
    {"bottom-right corner",
     {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}},
     [](glm::vec2 c) {
         return Rect{c.x - 110, 10, 100, 50};
     }},
    {"stretched with insets",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
     [](glm::vec2 c) {
         return Rect{50, 100, c.x - 100, c.y - 200};
     }},
    {"left column, pivot off-centre",
     {{0, 0}, {0, 1}, {0, 0.25f}, {30, 0}, {80, -100}},
     [](glm::vec2 c) {
         return Rect{30, 25, 80, c.y - 100};
     }},
};

void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// Position and size are both multiplied, because canvas and screen share the bottom-left corner as
// origin.
Rect Scaled(const Rect& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

}  // namespace

TEST(RectTransform, AnchorsAndPivotsResolveAcrossResolutionsAndOrientations) {
    for (const Screen& screen : kScreens) {
        UiFixture ui(screen.pixels);
        ui.canvas().scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
        ui.canvas().referenceResolution = {720, 1280};
        ui.canvas().matchWidthOrHeight = 0.5f;
        ui.Frames(1);
        // These stop the test at once: with a wrong scale or size, each rectangle below would fail
        // too and hide the cause.
        ASSERT_NEAR(ui.canvas().scaleFactor(), screen.scale, 1e-4) << screen.name;
        ASSERT_NEAR(ui.canvas().size().x, screen.canvas.x, 0.01f) << screen.name;
        ASSERT_NEAR(ui.canvas().size().y, screen.canvas.y, 0.01f) << screen.name;
        for (const LayoutCase& c : kCases) {
            RectTransform& rt = ui.AddRect(ui.root(), c.name, c.rectLayout);
            const std::string what = std::string(screen.name) + " / " + c.name;
            const Rect expected = Scaled(c.expected(screen.canvas), screen.scale);
            ExpectRectNear(rt.WorldRect(), expected, what);
            // The world position is the pivot, in screen pixels.
            const glm::vec2 pivot = expected.min() + expected.size() * c.rectLayout.pivot;
            EXPECT_NEAR(rt.transform().Position().x, pivot.x, 0.01f) << what;
            EXPECT_NEAR(rt.transform().Position().y, pivot.y, 0.01f) << what;
        }
    }
}

TEST(RectTransform, TurningThePhoneRelaysOutChildrenOfStretchedParents) {
    UiFixture ui({720, 1280});
    RectTransform& bar = ui.AddRect(ui.root(), "Bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    RectTransform& right =
        ui.AddRect(bar.sceneObject(), "Right", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {50, 50}});
    ui.Frames(1);
    // The bar spans y 1180 to 1280, so the child's centre is at 1230 and its bottom at 1205. Its
    // right edge is 10 inside 720, at 710, which puts the left edge at 660.
    ExpectRectNear(right.WorldRect(), {660, 1205, 50, 50}, "portrait");

    ui.Resize({1280, 720});
    ui.Frames(1);
    ExpectRectNear(bar.WorldRect(), {0, 620, 1280, 100}, "landscape bar");
    ExpectRectNear(right.WorldRect(), {1220, 645, 50, 50}, "landscape child");

    ui.Resize({0, 0});  // minimised: the last layout stays
    ui.Frames(1);
    ExpectRectNear(right.WorldRect(), {1220, 645, 50, 50}, "minimised");
}

TEST(RectTransform, OffsetsAndDirectMovesStayConsistent) {
    UiFixture ui;
    RectTransform& rt = ui.AddRect(ui.root(), "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    // The corners become (10, 20) and (720 - 30, 1280 - 40), so the width is 680 and the height
    // 1220.
    ExpectRectNear(rt.WorldRect(), {10, 20, 720 - 40, 1280 - 60}, "offsets");
    // Setting the maximum must not disturb the minimum set before it: each offset moves one corner
    // and leaves the opposite one.
    EXPECT_EQ(rt.offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rt.offsetMax(), glm::vec2(-30, -40));

    // Code that places a UI object in screen pixels (the touch stick) moves its anchored
    // position with it, and its children follow.
    RectTransform& stick = ui.AddRect(ui.root(), "Stick", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {200, 200}});
    RectTransform& knob = ui.AddRect(stick.sceneObject(), "Knob", {});
    stick.transform().SetPosition({400, 700, 0});
    // The stick is anchored to the bottom-left corner at scale 1, so its anchored position equals
    // the screen position.
    EXPECT_EQ(stick.anchoredPosition(), glm::vec2(400, 700));
    knob.SetAnchoredPosition({30, -40});
    EXPECT_NEAR(knob.transform().Position().x, 430, 1e-3);
    EXPECT_NEAR(knob.transform().Position().y, 660, 1e-3);
    stick.SetSizeDelta({300, 300});  // a relayout keeps the moved position
    EXPECT_NEAR(stick.transform().Position().x, 400, 1e-3);
}

TEST(RectTransform, ReparentingUnderAnotherRectRelaysOut) {
    UiFixture ui;
    RectTransform& left = ui.AddRect(ui.root(), "Left", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {200, 0}});
    RectTransform& right = ui.AddRect(ui.root(), "Right", {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {200, 0}});
    RectTransform& item =
        ui.AddRect(left.sceneObject(), "Item", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
    EXPECT_NEAR(item.transform().Position().x, 100, 1e-3);
    // The layout values are kept, not the place on screen. The right strip spans 520 to 720, so an
    // item centred in it moves from x = 100 to 620.
    item.transform().SetParent(&right.transform(), false);
    ui.Frames(1);
    EXPECT_NEAR(item.transform().Position().x, 620, 1e-3);
    EXPECT_NEAR(item.transform().Position().y, 640, 1e-3);
}

// Hit tests keep the rect's world-to-local mapping between moves: every kind of move,
// its own or an ancestor's, shows in the next hit test.
TEST(RectTransform, ScreenPointsFollowEveryMoveOfTheRectOrItsParents) {
    UiFixture ui;
    RectTransform& panel = ui.AddRect(ui.root(), "Panel", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 300}, {200, 200}});
    RectTransform& item =
        ui.AddRect(panel.sceneObject(), "Item", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
    // This first hit test also makes the item store its mapping, so the first move below has an
    // old one to outdate.
    EXPECT_TRUE(item.ContainsScreenPoint({210, 310}));
    struct Case {
        const char* name;
        void (*move)(RectTransform& panel, RectTransform& item);
        glm::vec2 inside, outside;
    };
    // The moves add up: each case starts from where the one before left both rectangles, so their
    // order matters. The item's centre goes from (200, 300) to (300, 300), then (600, 300).
    // Scaling by 2 doubles its distance from the panel to 200 and its half width to 40, so it
    // spans 660 to 740 and holds 735. The quarter turn swings it above the panel, to (500, 500).
    const Case cases[] = {
        {"own anchored position",
         [](RectTransform&, RectTransform& i) {
             i.SetAnchoredPosition({100, 0});
         },
         {310, 300},
         {200, 300}},
        {"parent moved",
         [](RectTransform& p, RectTransform&) {
             p.transform().SetPosition({500, 300, 0});
         },
         {600, 300},
         {310, 300}},
        {"parent scaled",
         [](RectTransform& p, RectTransform&) {
             p.transform().SetLocalScale({2, 2, 1});
         },
         {735, 300},
         {600, 340}},
        {"parent turned",
         [](RectTransform& p, RectTransform&) {
             p.transform().SetEulerAngles({0, 0, 90});
         },
         {500, 500},
         {700, 300}},
    };
    for (const Case& c : cases) {
        c.move(panel, item);
        EXPECT_TRUE(item.ContainsScreenPoint(c.inside)) << c.name;
        EXPECT_FALSE(item.ContainsScreenPoint(c.outside)) << c.name;
    }
}

TEST(Canvas, AFloorKeepsTheScaleOfAVeryWideWindow) {
    struct Case {
        const char* name;
        glm::vec2 pixels;
        float floor;
        float scale;
    };
    // Expand takes the smaller of the two ratios: 1280 / 720 = 1.78 and 320 / 1280 = 0.25 give
    // 0.25. A floor of 0.43 replaces that, while the portrait window's 1.0 is already above it. A
    // floor of 0 changes nothing.
    const Case cases[] = {
        {"wide, no floor", {1280, 320}, 0.0f, 0.25f},
        {"wide, floored", {1280, 320}, 0.43f, 0.43f},
        {"portrait, above the floor", {720, 1280}, 0.43f, 1.0f},
    };
    for (const Case& c : cases) {
        UiFixture ui(c.pixels);
        ui.canvas().scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
        ui.canvas().screenMatchMode = Canvas::ScreenMatchMode::Expand;
        ui.canvas().referenceResolution = {720, 1280};
        ui.canvas().minScaleFactor = c.floor;
        ui.Frames(1);
        EXPECT_NEAR(ui.canvas().scaleFactor(), c.scale, 1e-5) << c.name;
        // The canvas size follows the floored scale: 1280 / 0.43 is about 2977 units, against 5120
        // without the floor.
        EXPECT_NEAR(ui.canvas().size().x, c.pixels.x / c.scale, 1e-2) << c.name;
    }
}
