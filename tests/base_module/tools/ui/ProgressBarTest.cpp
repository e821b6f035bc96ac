/*
 * Checks a progress bar by the fill and label it writes, and a click handler by how often its
 * event fires. The Bar fixture wires a bar to an image and a text but gives it no range, so tests
 * call Init with a current value and a maximum before they set progress; the test that leaves Init
 * out expects a warning. Gradual updates advance with game time, so their tests step frames and
 * watch the stored value.
 */
#include "base_module/tools/ui/ProgressBar.h"
#include "base_module/tools/ui/UIClickHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace base_module;
using namespace engine;
using namespace engine::testing;

namespace {

struct Bar {
    TestRuntime rt;
    Image* fill = nullptr;
    Text* label = nullptr;
    ProgressBar* bar = nullptr;

    explicit Bar(bool showPercent = true) {
        SceneObject& o = rt.scene().CreateObject("Bar");
        fill = &o.CreateChild("Fill").AddComponent<Image>();
        fill->SetType(Image::Type::Filled);
        label = &o.CreateChild("Percent").AddComponent<Text>();
        // This text differs from both label formats, so a test can tell an untouched label from
        // one the bar has written.
        label->SetText("authored");
        bar = &o.AddComponent<ProgressBar>();
        bar->progressBar = fill;
        bar->percent = label;
        bar->showPercent = showPercent;
    }
};

}  // namespace

TEST(ProgressBar, ShowsTheValueAsFillAndLabel) {
    struct Case {
        bool showPercent;
        float current, max, progress;
        float stored, fillAmount;
        const char* label;
    };
    // Values are clamped to the range from 0 to the maximum: 15 of 10 is stored as 10, and -3 as
    // 0. The long label comes from float rounding: 1 / 3 is taken first and then multiplied by
    // 100, which prints as 33.33334 at seven digits, where 100 / 3 would print 33.33333.
    const Case cases[] = {
        {true, 5, 10, 5, 5, 0.5f, "50%"},
        {false, 5, 10, 5, 5, 0.5f, "5 / 10"},
        {false, 0, 8, 2.5f, 2.5f, 0.3125f, "2.5 / 8"},
        {true, 0, 10, 15, 10, 1.0f, "100%"},
        {true, 0, 10, -3, 0, 0.0f, "0%"},
        {true, 1, 3, 1, 1, 1.0f / 3.0f, "33.33334%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Bar b(c.showPercent);
        b.bar->Init(c.current, c.max);
        b.bar->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(b.bar->Progress(), c.stored);
        EXPECT_FLOAT_EQ(b.fill->fillAmount(), c.fillAmount);
        EXPECT_EQ(b.label->text(), c.label);
    }
    Bar third;
    third.bar->Init(1, 3);
    // The getter gives a whole number, 33, while the label keeps its decimals.
    EXPECT_EQ(third.bar->ProgressPercent(), 33);
    EXPECT_FALSE(third.bar->IsFinished());
    // Passing false applies the value at once, so the bar is finished without running a frame.
    third.bar->UpdateProgress(3, false);
    EXPECT_TRUE(third.bar->IsFinished());
}

TEST(ProgressBar, WithoutAMaximumItWarnsAndLeavesTheBarAlone) {
    Bar b;
    // A fill of 0.7 serves as a marker. Without Init there is no maximum to divide by, so the call
    // must give up before it changes the stored value, the fill or the label.
    b.fill->SetFillAmount(0.7f);
    ScopedLogCapture log;
    b.bar->SetProgress(4);
    EXPECT_EQ(b.bar->Progress(), 0.0f);
    EXPECT_TRUE(log.Contains("Max progres must be greater than 0", LogLevel::Warning));
    EXPECT_FLOAT_EQ(b.fill->fillAmount(), 0.7f);
    EXPECT_EQ(b.label->text(), "authored");
}

TEST(ProgressBar, GradualUpdateClimbsInWholeStepsThenFinishes) {
    Bar b(false);
    b.bar->Init(0, 10);
    int finished = 0;
    b.bar->UpdateFinished.Subscribe([&] { ++finished; });
    b.bar->UpdateProgress(4, true);
    // The list starts with the value right after the call, which must still be 0, and then takes a
    // value only when it changes.
    std::vector<float> shown{b.bar->Progress()};
    int frames = 0;
    // The limit of 100 frames keeps a bar that never finishes from hanging the test.
    while (!finished && frames < 100) {
        b.rt.Frames(1);
        ++frames;
        if (shown.back() != b.bar->Progress()) shown.push_back(b.bar->Progress());
        // The event comes one frame after the target value appears, not with it. That frame is
        // stepped here so the order can be checked, and it also ends the loop.
        if (b.bar->Progress() == 4 && !finished) {
            b.rt.Frames(1);  // one frame after showing 4
            ++frames;
            EXPECT_EQ(finished, 1);
        }
    }
    EXPECT_EQ(shown, (std::vector<float>{0, 1, 2, 3, 4}));
    // 0.2 units a frame of 0.02 s: 4 units in 20 frames (0.4 s), plus the finishing frame.
    EXPECT_NEAR(frames, 21, 1);

    b.bar->UpdateProgress(4, true);  // already there: at once
    EXPECT_EQ(finished, 2);
}

TEST(ProgressBar, GradualUpdateStandsStillWhileGameTimeIsFrozen) {
    Bar b;
    b.bar->Init(0, 10);
    Time::SetScale(0.0f);
    b.bar->UpdateProgress(3, true);
    b.rt.Frames(30);
    EXPECT_EQ(b.bar->Progress(), 0.0f);
    Time::SetScale(1.0f);
    // At 0.2 units a frame, 3 units need 15 frames, so 30 leave plenty of room. The target given
    // while time was frozen is still in force.
    b.rt.Frames(30);
    EXPECT_EQ(b.bar->Progress(), 3.0f);
}

TEST(UIClickHandler, AClickOnATextRaisesOnClickOnce) {
    TestRuntime rt;
    ScriptedInput input;
    engine::InputSystem::Of(rt.runtime()).SetSource(&input);
    engine::InputSystem::Of(rt.runtime()).state().screenSize = {720, 1280};
    SceneObject& root = rt.scene().CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    // One canvas unit is one pixel in this mode, so the 300 x 60 text covers x from 210 to 510 and
    // y from 610 to 670.
    root.AddComponent<Canvas>().scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    SceneObject& link = root.CreateChild("Link");
    link.AddComponent<RectTransform>().SetSizeDelta({300, 60});  // centred on the screen
    link.AddComponent<Text>().SetText("Read the agreement");
    int clicks = 0;
    link.AddComponent<UIClickHandler>().onClick.Subscribe([&] { ++clicks; });
    auto click = [&](glm::vec2 p) {
        input.PointerDown(Time::FrameCount(), p, kMouseId);
        rt.Frames(1);
        input.PointerUp(Time::FrameCount(), p, kMouseId);
        rt.Frames(1);
    };
    // Layout is not requested by hand here, so a frame is run before the first click.
    rt.Frames(1);
    // The point (500, 665) is just inside the upper right corner, 10 px and 5 px from the edges,
    // so the whole rectangle has to respond and not only its middle.
    click({360 + 140, 640 + 25});
    EXPECT_EQ(clicks, 1);
    click({360, 640 + 100});  // outside the text
    EXPECT_EQ(clicks, 1);
}
