/*
 * Checks dragging, inertia, spring-back and normalized positions of a vertical scroll list. The
 * list helper builds the view, its content and the ScrollRect in a fixture; tests then feed
 * pointer events or set a position, run frames and read the content's anchored y. That y is 0 with
 * the top showing and 1600 - 400 = 1200 at the bottom end. Pointer input is followed by frames,
 * since dragging and gliding advance with them.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

// A 400 x 400 vertical list in the middle of the screen over 1600 units of content.
struct ScrollView {
    explicit ScrollView(UiFixture& ui) {
        RectTransform& view = ui.AddRect(ui.root(), "Scroll", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {360, 640}, {400, 400}});
        view.sceneObject().AddComponent<Image>();  // drags over empty parts of the list land here
        view.sceneObject().AddComponent<RectMask>();
        content = &ui.AddRect(view.sceneObject(), "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1600}});
        // Eight rows 200 apart fill the 1600 units, with centres from 1500 at the top down to 100.
        for (int i = 0; i < 8; ++i)
            ui.AddButton(content->sceneObject(), "Item" + std::to_string(i), {200, 1500 - 200.0f * float(i)},
                         {380, 180});
        scroll = &view.sceneObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    float y() const { return content->anchoredPosition().y; }

    // Both point into the fixture's scene, so the fixture has to outlive this view.
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

}  // namespace

TEST(ScrollRect, DraggedContentMovesThenGlidesAndSlowsToAStop) {
    UiFixture ui;
    ScrollView list(ui);
    ui.Down({360, 600});
    ui.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        ui.Move({360, 600 + 20.0f * float(i)});
        ui.Frames(1);
    }
    // The content follows the finger from where the drag began (past the 10 px threshold).
    EXPECT_NEAR(list.y(), 180.0f, 0.5f);
    EXPECT_TRUE(list.scroll->dragging());
    EXPECT_GT(list.scroll->velocity().y, 500.0f);

    // Released where the last move ended, so letting go adds no distance of its own.
    ui.Up({360, 800});
    ui.Frames(1);
    EXPECT_FALSE(list.scroll->dragging());
    std::vector<float> steps;
    float last = list.y();
    // The cap of 200 frames turns a glide that never ends into a failed check instead of a hang.
    // The comparison is exact, so the velocity has to reach zero and not just come close.
    for (int i = 0; i < 200 && list.scroll->velocity() != glm::vec2(0.0f); ++i) {
        ui.Frames(1);
        steps.push_back(list.y() - last);
        last = list.y();
    }
    ASSERT_GT(steps.size(), 10u);
    EXPECT_EQ(list.scroll->velocity(), glm::vec2(0.0f)) << "inertia never stopped";
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GE(steps[i - 1], 0.0f);
        // A small tolerance absorbs float rounding between nearly equal steps.
        EXPECT_LE(steps[i], steps[i - 1] + 1e-4f) << "step " << i << " sped up";
    }
    EXPECT_GT(list.y(), 300.0f);
    // Stopping short of 1200 shows that inertia ran out by itself and the end of the content did
    // not stop it.
    EXPECT_LT(list.y(), 1200.0f);
    EXPECT_EQ(list.content->anchoredPosition().x, 0.0f);  // horizontal is off
}

TEST(ScrollRect, PulledPastItsEndSpringsBack) {
    UiFixture ui;
    ScrollView list(ui);
    ui.Drag({360, 800}, {360, 600}, 10);
    EXPECT_LT(list.y(), -20.0f);  // pulled down past the top, with resistance
    EXPECT_GT(list.y(), -190.0f);
    ui.Frames(100);
    EXPECT_NEAR(list.y(), 0.0f, 0.5f);
    EXPECT_NEAR(list.scroll->normalizedPosition().y, 1.0f, 1e-3);  // showing the top
}

TEST(ScrollRect, NormalizedPositionMovesTheContent) {
    UiFixture ui;
    ScrollView list(ui);
    list.scroll->SetNormalizedPosition(0.0f, 1);  // bottom end
    // Vertical positions count from the bottom: y = (1 - position) * 1200, so 0 gives 1200 and 0.5
    // gives 600. The second argument, 1, picks the y axis.
    EXPECT_NEAR(list.y(), 1200.0f, 0.01f);
    list.scroll->SetNormalizedPosition(0.5f, 1);
    EXPECT_NEAR(list.y(), 600.0f, 0.01f);
    EXPECT_NEAR(list.scroll->normalizedPosition().y, 0.5f, 1e-4);
}
