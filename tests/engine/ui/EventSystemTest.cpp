/*
 * Drives the event system through a UI fixture that feeds in pointer input and runs frames, then
 * checks which objects were told and in what order. Button clicks are counted through onClick
 * subscriptions, while the Recorder component writes down the raw handler calls so that whole
 * sequences can be compared. Input given to the fixture directly with Down, Up or Move is followed
 * by Frames before the result is read. The cases cover stacking order, blocking, cancelled clicks,
 * drags, throwing handlers, several touches and masks.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

// Records every pointer event it receives, in order.
class Recorder : public ComponentOf<Recorder>,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    std::vector<std::string> events;
    std::string failOn;  ///< an event whose handler throws once it is recorded
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    void Note(const std::string& event) {
        // Recording comes before the throw, so a failing handler still leaves its mark and the
        // expected sequence is the same as without a failure.
        events.push_back(event);
        if (event == failOn) throw std::runtime_error(event + " failed");
    }
};

int Count(const std::vector<std::string>& events, const std::string& name) {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

}  // namespace

// Both buttons cover the same rectangle, so sibling order alone decides: the one added later is on
// top until the other is made the last sibling.
TEST(EventSystem, ClickReachesTheTopMostButtonOnly) {
    UiFixture ui;
    Button& below = ui.AddButton(ui.root(), "Below", {360, 640}, {300, 120});
    Button& above = ui.AddButton(ui.root(), "Above", {360, 640}, {300, 120});
    // A label inside the top button is what the pointer lands on; the click bubbles up.
    ui.AddRect(above.sceneObject(), "Label", {}).sceneObject().AddComponent<Text>().SetText("OK");
    int belowClicks = 0, aboveClicks = 0;
    below.onClick.Subscribe([&] { ++belowClicks; });
    above.onClick.Subscribe([&] { ++aboveClicks; });

    ui.Click({360, 640});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    // Changes the stacking and nothing else; the next click must go to the other button while the
    // first one's count stays at 1.
    below.transform().SetAsLastSibling();
    ui.Click({360, 640});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 1);

    below.SetInteractable(false);  // still on top and still blocking, but deaf
    ui.Click({360, 640});
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(aboveClicks, 1);
}

TEST(EventSystem, OnlyRaycastTargetsBlockClicks) {
    for (bool blocks : {false, true}) {
        UiFixture ui;
        Button& button = ui.AddButton(ui.root(), "Button", {360, 640}, {300, 120});
        // Centred at (360, 640) with size 720 by 1280, the overlay covers the whole button, and
        // being added later it lies above it.
        Image& overlay = ui.AddImage(ui.root(), "Overlay", {360, 640}, {720, 1280});
        overlay.SetRaycastTarget(blocks);
        int clicks = 0;
        button.onClick.Subscribe([&] { ++clicks; });
        ui.Click({360, 640});
        EXPECT_EQ(clicks, blocks ? 0 : 1) << "overlay raycastTarget " << blocks;
    }
}

TEST(EventSystem, ReleasingElsewhereOrDraggingOffCancelsTheClick) {
    UiFixture ui;
    Button& button = ui.AddButton(ui.root(), "Button", {360, 640}, {300, 120});
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });

    ui.Down({360, 640});
    // The press is handled when the frame runs; without it the button would not yet be in the
    // Pressed state.
    ui.Frames(1);
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    // The button spans y 580 to 700, so a release at y 100 is well outside it.
    ui.Up({360, 100});
    ui.Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.currentState(), Selectable::State::Normal);

    // Moving within the button and back still clicks.
    ui.Drag({300, 640}, {420, 650}, 3);
    // Both ends of that move lie on the button, which spans x 210 to 510 and y 580 to 700, and
    // this test adds no drag handler that could take the press away.
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, DragEventsGoToTheNearestDragHandlerAndTakeThePressAway) {
    UiFixture ui;
    // Anchors at opposite corners with no size of its own stretch the list over the whole root, so
    // the item lies within it.
    RectTransform& list = ui.AddRect(ui.root(), "List", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& recorder = list.sceneObject().AddComponent<Recorder>();
    Button& item = ui.AddButton(list.sceneObject(), "Item", {360, 640}, {300, 120});
    int clicks = 0;
    item.onClick.Subscribe([&] { ++clicks; });

    ui.Drag({360, 640}, {360, 700}, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(item.currentState(), Selectable::State::Normal);
    // The button took the press; the list, which has no graphic, takes the drag.
    const std::vector<std::string> expected{"begin", "drag", "drag", "drag", "drag", "end"};
    // Recorder handles down, up and click as well, so their absence here shows that the press
    // stayed with the button and did not reach the list.
    EXPECT_EQ(recorder.events, expected);

    // A press that never moves the drag threshold is a click, and no drag.
    recorder.events.clear();
    // Moves 5 across and 4 up, about 6.4 units in all, which has to stay below the drag threshold.
    ui.Drag({360, 640}, {365, 644}, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Count(recorder.events, "begin"), 0);
}

TEST(EventSystem, HandlersOnTheHitObjectSeeTheWholeSequence) {
    UiFixture ui;
    Image& image = ui.AddImage(ui.root(), "Target", {360, 640}, {300, 300});
    auto& recorder = image.sceneObject().AddComponent<Recorder>();
    // The image spans y 490 to 790, so the release at y 740 is still over it and the click remains
    // possible.
    ui.Drag({360, 640}, {360, 740}, 2);
    // Press and drag on one object: the drag does not cancel the click.
    const std::vector<std::string> expected{"down", "begin", "drag", "drag", "up", "click", "end"};
    EXPECT_EQ(recorder.events, expected);
}

TEST(EventSystem, AThrowingHandlerIsLoggedAndThePointerSequenceStaysWhole) {
    // Each line is the tail of the logged message: the object's path, the handler's name and the
    // text Note throws, such as "down failed". The part of the path above Target is left open.
    const struct {
        const char* event;
        const char* line;
    } cases[] = {
        {"down", "/Target' OnPointerDown: down failed"},    {"up", "/Target' OnPointerUp: up failed"},
        {"click", "/Target' OnPointerClick: click failed"}, {"begin", "/Target' OnBeginDrag: begin failed"},
        {"drag", "/Target' OnDrag: drag failed"},           {"end", "/Target' OnEndDrag: end failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // A fresh fixture for each case keeps pointer state and recorded events of one failing
        // handler out of the next.
        UiFixture ui;
        auto& recorder =
            ui.AddImage(ui.root(), "Target", {360, 640}, {300, 300}).sceneObject().AddComponent<Recorder>();
        recorder.failOn = c.event;
        ScopedLogCapture log;
        ui.Drag({360, 640}, {360, 740}, 2);
        ui.Drag({360, 640}, {360, 740}, 2);  // the pointer was released: a second drag starts afresh
        const std::vector<std::string> once{"down", "begin", "drag", "drag", "up", "click", "end"};
        std::vector<std::string> twice = once;
        twice.insert(twice.end(), once.begin(), once.end());
        // Fourteen events, seven for each drag: the throw may neither swallow later events of its
        // own sequence nor leave the pointer pressed for the second.
        EXPECT_EQ(recorder.events, twice);
        EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [&](const LogLine& l) {
            return l.level == LogLevel::Error && l.module == "ui" && l.text.find(c.line) != std::string::npos;
        }));
    }
}

TEST(EventSystem, PointerOverUiAsksEachTouchByFingerId) {
    UiFixture ui;
    ui.AddImage(ui.root(), "Panel", {600, 1100}, {200, 200});
    auto& events = EventSystem::Of(ui.runtime());
    ui.Down({100, 300}, 0);   // empty screen
    ui.Down({600, 1100}, 1);  // over the panel
    ui.Frames(1);
    EXPECT_FALSE(events.IsPointerOverUI(0));
    EXPECT_TRUE(events.IsPointerOverUI(1));
    EXPECT_FALSE(events.IsPointerOverUI(7));  // no such touch

    ui.Up({600, 1100}, 1);
    // Finger 1 has to be forgotten once it is lifted, while finger 0, still down on the empty
    // part, keeps answering false.
    ui.Frames(2);
    EXPECT_FALSE(events.IsPointerOverUI(1));
    EXPECT_FALSE(events.IsPointerOverUI(0));
}

TEST(EventSystem, MaskedContentIsNotHitOutsideItsMask) {
    UiFixture ui;
    // The view covers 100 to 300 on both axes. The item is centred at (100, 200) inside it, so on
    // screen it spans y 250 to 350 and the mask cuts it at 300.
    RectTransform& view = ui.AddRect(ui.root(), "View", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
    view.sceneObject().AddComponent<RectMask>();
    Button& inside = ui.AddButton(view.sceneObject(), "Item", {100, 200}, {100, 100});  // top half outside
    int clicks = 0;
    inside.onClick.Subscribe([&] { ++clicks; });
    ui.Click({150, 330});  // over the item, outside the view
    EXPECT_EQ(clicks, 0);
    // y 280 is below the mask's edge at 300 and still on the item, so the same button now gets the
    // click.
    ui.Click({150, 280});
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, ATapWithinOneFrameStillClicksAndTheMouseHovers) {
    UiFixture ui;
    Button& button = ui.AddButton(ui.root(), "Button", {360, 640}, {300, 120});
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    // Press and release both arrive before the frame runs, so that single frame must handle the
    // two in order; looking at the final pointer state alone would miss the click.
    ui.Down({360, 640});
    ui.Up({360, 640});
    ui.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.currentState(), Selectable::State::Normal);
    // The mouse is over the button without a button held.
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverUI(kMouseId));
    ui.Move({50, 50});
    ui.Frames(1);
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverUI(kMouseId));
}
