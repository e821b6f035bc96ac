// The floating stick on a canvas of its own: phases and their order, the deflection and
// the knob, and the pause that hides every phase.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerController.h"
#include "game/tools/Joystick.h"
#include "game/RegisterGameTypes.h"
#include "tests/game/player/ArenaFixture.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::testing {
namespace {

using engine::Time;
using State = Joystick::State;

struct Heard {
    State state;
    glm::vec2 moveVector;
    State stateField;
};

struct StickFixture {
    engine::testing::TestRuntime rt;
    engine::ScriptedInput input;
    Joystick* stick = nullptr;
    engine::RectTransform* base = nullptr;
    engine::RectTransform* knob = nullptr;
    std::vector<Heard> heard;

    /// `baseSize` replaces the template's base size before the first frame.
    explicit StickFixture(glm::vec2 baseSize = {240, 240}) {
        game::RegisterGameTypes();
        engine::InputSystem::Of(rt.runtime()).SetSource(&input);
        engine::SceneObject& hud = rt.scene().CreateObject("Hud");
        hud.AddComponent<engine::RectTransform>();
        hud.AddComponent<engine::Canvas>();
        auto t = engine::AssetDatabase::Of(rt.runtime()).LoadTemplate("templates/Joystick");
        if (!t) ADD_FAILURE() << t.error();
        engine::SceneObject* object = t ? engine::Instantiate(**t, hud) : nullptr;
        if (!object) return;
        stick = object->GetComponent<Joystick>();
        base = object->Find("Base")->GetComponent<engine::RectTransform>();
        knob = object->Find("Base/Stick")->GetComponent<engine::RectTransform>();
        base->SetSizeDelta(baseSize);
        stick->onStateChanged.Subscribe([this](State s) {
            heard.push_back({s, stick->MoveVector(), stick->JoystickState});
        });
        rt.Frames(1);  // the first frame takes the radius and hides the base
    }
    bool BaseShown() const { return base->sceneObject().activeSelf(); }
    void Down(glm::vec2 p) { input.PointerDown(Time::FrameCount(), p); }
    void Move(glm::vec2 p) { input.PointerMove(Time::FrameCount(), p); }
    void Up(glm::vec2 p) { input.PointerUp(Time::FrameCount(), p); }
    void Frame() { rt.Frames(1); }
};

constexpr float kRadius = 120.0f;  // half the template's 240-unit base

TEST(Joystick, HiddenUntilPressedThenCentredOnThePointer) {
    StickFixture f;
    ASSERT_NE(f.stick, nullptr);
    EXPECT_FALSE(f.BaseShown());
    EXPECT_EQ(f.stick->JoystickState, State::None);
    f.Down({200, 300});
    f.Frame();
    EXPECT_TRUE(f.BaseShown());
    EXPECT_TRUE(f.stick->Visible());
    EXPECT_EQ(glm::vec2(f.base->transform().Position()), glm::vec2(200, 300));
    // Pressed, then the first Drag of the same frame, measured from the fresh centre.
    ASSERT_EQ(f.heard.size(), 2u);
    EXPECT_EQ(f.heard[0].state, State::Pressed);
    EXPECT_EQ(f.heard[1].state, State::Drag);
    EXPECT_EQ(f.heard[1].moveVector, glm::vec2(0.0f));
}

TEST(Joystick, DeflectionFollowsThePointerAndStopsAtTheRim) {
    struct Case {
        glm::vec2 offset;
        glm::vec2 moveVector;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{60, 0}, {0.5f, 0}},
        {{0, -120}, {0, -1}},
        {{300, 400}, {0.6f, 0.8f}},  // past the rim: length exactly 1, toward the pointer
    };
    StickFixture f;
    const glm::vec2 centre{360, 640};
    f.Down(centre);
    f.Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset.x << ", " << c.offset.y);
        f.Move(centre + c.offset);
        f.Frame();
        EXPECT_NEAR(glm::distance(f.stick->MoveVector(), c.moveVector), 0.0f, 1e-5f);
        EXPECT_EQ(f.stick->JoystickState, State::Drag);
        EXPECT_NEAR(glm::distance(f.knob->anchoredPosition(), c.moveVector * kRadius), 0.0f, 1e-3f);
    }
    // Held without moving: a Drag every frame all the same.
    f.heard.clear();
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.heard.size(), 2u);
}

TEST(Joystick, ReleaseReportsTheLastDeflectionThenClearsIt) {
    StickFixture f;
    f.Down({360, 640});
    f.Frame();
    f.Move({420, 640});
    f.Frame();
    f.heard.clear();
    f.Up({420, 640});
    f.Frame();
    ASSERT_EQ(f.heard.size(), 1u);
    EXPECT_EQ(f.heard[0].state, State::Released);
    EXPECT_EQ(f.heard[0].moveVector, glm::vec2(0.5f, 0));
    EXPECT_EQ(f.heard[0].stateField, State::Drag);
    EXPECT_EQ(f.stick->JoystickState, State::Released);
    EXPECT_EQ(f.stick->MoveVector(), glm::vec2(0.0f));
    EXPECT_FALSE(f.BaseShown());
}

TEST(Joystick, DownAndUpInOneFrameGivesPressedThenReleased) {
    StickFixture f;
    f.Down({100, 100});
    f.Up({100, 100});
    f.Frame();
    ASSERT_EQ(f.heard.size(), 2u);
    EXPECT_EQ(f.heard[0].state, State::Pressed);
    EXPECT_EQ(f.heard[1].state, State::Released);
    EXPECT_EQ(f.heard[1].moveVector, glm::vec2(0.0f));
    EXPECT_FALSE(f.BaseShown());
}

TEST(Joystick, IgnoresEverythingWhileTimeIsStopped) {
    StickFixture f;
    f.Down({360, 640});
    f.Frame();
    f.Move({480, 640});
    f.Frame();
    f.heard.clear();
    Time::SetScale(0.0f);
    f.Up({480, 640});  // a release during the pause is never seen
    f.Frame();
    f.Down({100, 100});
    f.Frame();
    EXPECT_TRUE(f.heard.empty());
    EXPECT_TRUE(f.BaseShown());
    EXPECT_EQ(f.stick->JoystickState, State::Drag);
    EXPECT_EQ(f.stick->MoveVector(), glm::vec2(1, 0));
    // Slow motion is not a pause.
    Time::SetScale(0.2f);
    f.Frame();
    EXPECT_FALSE(f.heard.empty());
}

TEST(Joystick, PressOnAButtonBelongsToTheUiUntilItsRelease) {
    StickFixture f;
    engine::EventSystem::Of(f.rt.runtime());
    // A 100 x 100 button at the bottom left of the screen, as the pause button sits at a corner.
    auto& button = f.rt.scene().Find("Hud")->CreateChild("Button").AddComponent<engine::RectTransform>();
    button.SetAnchors({0, 0}, {0, 0});
    button.SetSizeDelta({100, 100});
    button.SetAnchoredPosition({50, 50});
    button.sceneObject().AddComponent<engine::Image>();
    f.Frame();
    f.Down({50, 50});
    f.Frame();
    f.Move({400, 400});  // dragged off the button: still the UI's press
    f.Frame();
    f.Up({400, 400});
    f.Frame();
    EXPECT_TRUE(f.heard.empty());
    EXPECT_FALSE(f.BaseShown());
    EXPECT_EQ(f.stick->JoystickState, State::None);
    // The next press off the button is the stick's again.
    f.Down({400, 400});
    f.Frame();
    ASSERT_FALSE(f.heard.empty());
    EXPECT_EQ(f.heard[0].state, State::Pressed);
    EXPECT_TRUE(f.BaseShown());
}

TEST(Joystick, BaseWithoutSizeIsReportedAndGivesNoDeflection) {
    engine::ScopedLogCapture log;
    StickFixture f({0, 0});
    EXPECT_TRUE(log.Contains("the base rectangle has no size", engine::LogLevel::Warning));
    f.Down({360, 640});
    f.Frame();
    f.Move({500, 640});
    f.Frame();
    EXPECT_EQ(f.stick->MoveVector(), glm::vec2(0.0f));  // not a NaN heading for the sheep
    EXPECT_EQ(f.stick->JoystickState, State::Drag);
}

TEST(Joystick, StickInTheArenaIgnoresPressesWhilePausedSoTheSheepKeepsStill) {
    ArenaFixture f;
    f.Start({0, 0, -5});
    Time::SetScale(0.0f);
    f.Aim(kRight, 1.0f);
    f.Release();
    EXPECT_FLOAT_EQ(Time::Scale(), 0.0f);
    EXPECT_EQ(f.joystick->JoystickState, State::None);
    EXPECT_TRUE(glm::distance(f.sheep->transform().Forward(), glm::vec3(0, 0, 1)) < 1e-3f);
    EXPECT_EQ(f.sheep->PendingAttack(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace game::testing
