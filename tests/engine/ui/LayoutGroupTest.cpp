/*
 * Checks that a layout group places its children in a row or column and can size itself around
 * them. Each test authors children at positions the group is meant to override, runs a frame so
 * that the layout pass happens, then reads world positions. The screen is 720 x 1280 at scale 1,
 * so its centre is (360, 640).
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

TEST(LayoutGroup, ARowOfDotsIsCentredAndSpaced) {
    UiFixture ui;
    RectTransform& row = ui.AddRect(ui.root(), "Dots", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50}});
    auto& group = row.sceneObject().AddComponent<LayoutGroup>();
    group.spacing = 10;
    group.childAlignment = TextAnchor::MiddleCenter;
    RectTransform* dots[4];
    // Authored anywhere: the group drives the anchors and positions.
    for (auto*& dot : dots)
        dot = &ui.AddRect(row.sceneObject(), "Dot", {{0, 1}, {0, 1}, {0.5f, 0.5f}, {7, 7}, {20, 20}});
    dots[3]->sceneObject().SetActive(false);  // inactive children take no place
    ui.Frames(1);
    // Three active dots take 3 * 20 + 2 * 10 = 80 units, centred on x = 360. The row starts at 320
    // and the first dot's centre is at 330; each next one is 20 + 10 further.
    const float expected[] = {330, 360, 390};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(dots[i]->transform().Position().x, expected[i], 1e-3) << "dot " << i;
        EXPECT_NEAR(dots[i]->transform().Position().y, 640, 1e-3) << "dot " << i;
    }
    // A dot added later (a pager's pagination copy) joins the row at the next pass.
    ui.AddRect(row.sceneObject(), "Dot", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {20, 20}});
    ui.Frames(1);
    // Four active dots take 4 * 20 + 3 * 10 = 110 units, so the row now starts at 305 and the
    // first centre moves to 315.
    EXPECT_NEAR(dots[0]->transform().Position().x, 315, 1e-3);
}

TEST(LayoutGroup, AColumnCanGrowItsOwnRectangleToFit) {
    UiFixture ui;
    RectTransform& content = ui.AddRect(ui.root(), "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto& column = content.sceneObject().AddComponent<LayoutGroup>();
    column.direction = LayoutGroup::Direction::Vertical;
    column.padding = {10, 10, 5, 5};
    column.spacing = 10;
    // The rectangle is authored with no height and the group writes it. With its pivot at the top
    // edge, the column grows downwards from y = 1280.
    column.fitContent = true;
    RectTransform* items[3];
    for (auto*& item : items)
        item = &ui.AddRect(content.sceneObject(), "Item", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    ui.Frames(1);
    EXPECT_NEAR(content.rect().height, 5 + 300 + 20 + 5, 1e-3);
    EXPECT_NEAR(items[0]->WorldRect().yMax(), 1280 - 5, 1e-3);
    // The last item's bottom edge lies below the top padding, three items and two gaps: 3 * 100 +
    // 2 * 10 = 320.
    EXPECT_NEAR(items[2]->WorldRect().y, 1280 - 5 - 320, 1e-3);
    EXPECT_NEAR(items[1]->WorldRect().x, 10, 1e-3);  // upper-left alignment
}
