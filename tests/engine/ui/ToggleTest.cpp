/*
 * Drives toggles by clicks and from code, with and without a ToggleGroup. ToggleRow builds three
 * grouped toggles and records each change in the order it arrives, so tests can compare the
 * sequence as well as the final state.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

// The handlers capture this, so a row must stay at its address for as long as its toggles can
// fire.
struct ToggleRow {
    explicit ToggleRow(UiFixture& ui) {
        // Stretched anchors with a zero size delta make the row fill the canvas, so Center()
        // values are also screen pixels.
        RectTransform& row = ui.AddRect(ui.root(), "Row", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        group = &row.sceneObject().AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            Image& box = ui.AddImage(row.sceneObject(), "Toggle" + std::to_string(i), Center(i), {80, 80});
            // Relative to the 80 x 80 box's bottom-left corner, {40, 40} is its middle.
            checks[i] = &ui.AddImage(box.sceneObject(), "Check", {40, 40}, {60, 60});
            toggles[i] = &box.sceneObject().AddComponent<Toggle>();
            toggles[i]->graphic = checks[i];
            toggles[i]->SetGroup(group);
            // Subscribed after SetGroup, so changes made while joining the group are not recorded.
            toggles[i]->onValueChanged.Subscribe(
                [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
        }
    }
    // Gives x = 200, 360 and 520. With boxes 80 wide, neighbours are 80 apart and a click hits
    // just one.
    static glm::vec2 Center(int i) { return {200.0f + 160.0f * float(i), 640.0f}; }
    bool On(int i) const { return toggles[i]->isOn(); }

    ToggleGroup* group = nullptr;
    Toggle* toggles[3] = {};
    Image* checks[3] = {};
    std::vector<std::string> changes;
};

}  // namespace

TEST(Toggle, TogglesInAGroupSwitchEachOtherOff) {
    UiFixture ui;
    ToggleRow row(ui);
    ui.Frames(1);  // a group that may not be empty switches its first toggle on
    EXPECT_TRUE(row.On(0));

    // Drops the record of the initial switch-on, leaving only what the click causes.
    row.changes.clear();
    ui.Click(ToggleRow::Center(1));
    EXPECT_FALSE(row.On(0));
    EXPECT_TRUE(row.On(1));
    EXPECT_FALSE(row.On(2));
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(row.changes, (std::vector<std::string>{"0 off", "1 on"}));
    EXPECT_EQ(row.checks[1]->tintColor().a, 1.0f);
    EXPECT_EQ(row.checks[0]->tintColor().a, 0.0f);

    row.changes.clear();
    ui.Click(ToggleRow::Center(1));  // the one that is on stays on
    EXPECT_TRUE(row.On(1));
    EXPECT_TRUE(row.changes.empty());

    row.toggles[2]->SetIsOn(true);  // from code, as a pager does
    EXPECT_FALSE(row.On(1));
    EXPECT_TRUE(row.On(2));

    row.group->allowSwitchOff = true;
    // With switching off allowed, clicking the lit toggle leaves the group with none on.
    ui.Click(ToggleRow::Center(2));
    EXPECT_FALSE(row.group->AnyTogglesOn());
}

TEST(Toggle, WithoutAGroupTogglesAreIndependentAndHonourInteractable) {
    UiFixture ui;
    Image& a = ui.AddImage(ui.root(), "A", {200, 640}, {80, 80});
    Image& b = ui.AddImage(ui.root(), "B", {400, 640}, {80, 80});
    Toggle& ta = a.sceneObject().AddComponent<Toggle>();
    Toggle& tb = b.sceneObject().AddComponent<Toggle>();
    ta.SetIsOn(true);
    tb.SetIsOn(true);
    EXPECT_TRUE(ta.isOn() && tb.isOn());
    tb.SetInteractable(false);
    // B is not interactable, so the click must leave it on, while the same kind of click below
    // turns A off.
    ui.Click({400, 640});
    EXPECT_TRUE(tb.isOn());
    ui.Click({200, 640});
    EXPECT_FALSE(ta.isOn());
}
