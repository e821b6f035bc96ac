#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/animation/AnimatorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace engine;
using namespace engine::testing;

namespace {
// Fifty frames make one second; the frame counts in the tests follow from this.
constexpr float kFrame = 0.02f;  // the test runtime's fixed frame time
}

using AnimatorTest = AnimatorFixture;

TEST_F(AnimatorTest, FiresEventsAtTheirTimesAndTheEndEventOnceBeforeLeaving) {
    Animator& a = MakeWolf();
    a.SetTrigger("attack");
    rt->Frames(1);
    ASSERT_EQ(a.CurrentStateName(), "Attack");
    // 80 frames are 1.6 s, more than Attack's one second, so the state runs out and returns to
    // Idle.
    rt->Frames(80);

    const auto hits = Only("Hit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].state, "Attack");
    EXPECT_GE(hits[0].time, 0.5f);
    // An event fires on the first frame that reaches its time, so it may be late by one frame of
    // 0.02, plus rounding.
    EXPECT_LT(hits[0].time, 0.5f + kFrame + 1e-4f);

    const auto ends = Only("End");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].state, "Attack");  // fired before the exit transition left the state
    EXPECT_GE(ends[0].time, 1.0f - 1e-4f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FALSE(a.IsTriggerSet("attack"));  // used up by the transition
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsOncePerLoop) {
    MakeWolf();
    rt->Frames(110);  // 2.2 s of a 0.5 s loop: four loop ends
    const auto steps = Only("Step");
    ASSERT_EQ(steps.size(), 4u);
    // Normalised time keeps counting across loops, so the ends lie near 1, 2, 3 and 4. One frame
    // is 0.02 / 0.5 = 0.04 of a loop, hence kFrame * 2.
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i].time, float(i + 1), kFrame * 2 + 1e-4f);
}

// A frame that spans countless loops (here 1e30 times the speed) fires the last few
// loops' events and goes on: it must not walk every loop.
TEST_F(AnimatorTest, FrameOverManyLoopsFiresABoundedNumberOfEvents) {
    Animator& a = MakeWolf();
    a.speed = 1e30f;
    rt->Frames(2);
    EXPECT_GE(Only("Step").size(), 1u);
    EXPECT_LE(Only("Step").size(), 2u * Animator::kMaxLoopsFiredPerFrame);
}

TEST_F(AnimatorTest, SpeedParameterPacesTheState) {
    Animator& a = MakeWolf();
    a.SetFloat("attack_speed", 2.0f);
    a.SetTrigger("attack");
    rt->Frames(1 + 12);  // 0.24 s at double speed: normalised 0.48
    EXPECT_TRUE(Only("Hit").empty());
    // Two more frames at double speed bring the time from 0.48 to 0.56, past the hit at 0.5.
    rt->Frames(2);
    EXPECT_EQ(Only("Hit").size(), 1u);
    // Twelve more add 0.48 and reach 1.04, so the end event fires and the exit transition is
    // taken.
    rt->Frames(12);  // past 0.5 s: the end
    EXPECT_EQ(Only("End").size(), 1u);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, FollowsBoolsTriggersAndAnyState) {
    Animator& a = MakeWolf();
    a.SetBool("is_moving", true);
    rt->Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Walk");

    a.SetTrigger("die");
    rt->Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Die");
    EXPECT_FALSE(a.IsTriggerSet("die"));

    // AnyState does not re-enter the state it leads to: the clip runs on.
    rt->Frames(10);
    // A restart would put the time back near 0, so a later reading above this one shows that the
    // clip ran on.
    const float before = a.NormalizedTime();
    a.SetTrigger("die");
    rt->Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Die");
    EXPECT_GT(a.NormalizedTime(), before);
    // An unused trigger waits until a transition uses it or it is reset.
    EXPECT_TRUE(a.IsTriggerSet("die"));
    a.ResetTrigger("die");
    EXPECT_FALSE(a.IsTriggerSet("die"));

    // Attack can be entered only from Idle and Walk, and AnyState leads only to Die.
    a.SetTrigger("attack");  // Die has no way out
    rt->Frames(5);
    EXPECT_EQ(a.CurrentStateName(), "Die");
}

TEST_F(AnimatorTest, InterruptedStateNeverFiresItsLaterEvents) {
    Animator& a = MakeWolf();
    a.SetTrigger("attack");
    // One frame enters Attack and nine play it, about 0.18 s, well before the hit at 0.5.
    rt->Frames(10);
    a.SetTrigger("die");
    rt->Frames(100);
    EXPECT_TRUE(Only("Hit").empty());
    const auto ends = Only("End");
    ASSERT_EQ(ends.size(), 1u);  // Die's end, once, though Die never leaves
    EXPECT_EQ(ends[0].state, "Die");
}

TEST_F(AnimatorTest, StateMotionMovesTheModelAndReenablingRestoresIt) {
    Animator& a = MakeWolf();
    Transform& model = a.sceneObject().Find("model")->transform();
    a.SetBool("is_moving", true);
    rt->Frames(26);  // half of Walk's bob
    EXPECT_NEAR(model.LocalPosition().y, 0.2f, 0.02f);

    a.SetTrigger("die");
    rt->Frames(60);
    const glm::vec3 up = model.Rotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(std::abs(up.x), 1.0f, 1e-3f);           // tipped over on its side
    EXPECT_NEAR(model.LocalPosition().y, 0.0f, 1e-5f);  // the bob is gone

    // A pooled enemy comes back: default state, default parameters, rest pose.
    a.sceneObject().SetActive(false);
    a.sceneObject().SetActive(true);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FALSE(a.GetBool("is_moving"));
    EXPECT_FLOAT_EQ(a.GetFloat("attack_speed"), 1.0f);
    EXPECT_NEAR(glm::dot(model.LocalRotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, EventHandlerMayEndItsOwnObject) {
    struct Case {
        const char* name;
        void (*end)(SceneObject&);
    };
    const Case cases[] = {
        {"deactivate", [](SceneObject& o) { o.SetActive(false); }},
        {"destroy at the end of the frame", [](SceneObject& o) { Destroy(o); }},
        {"destroy at once", [](SceneObject& o) { DestroyImmediate(o); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would still hold the hits of the case before.
        fired.clear();
        Animator& a = MakeWolf();
        SceneObject* wolf = &a.sceneObject();
        auto* recorder = wolf->GetComponent<Recorder>();
        // Recorder notes the hit before it calls this handler, so the hit counts even when the
        // object ends here. The pointer is not used again after the frames, as the object may be
        // gone.
        recorder->onHit = [wolf, end = c.end] { end(*wolf); };
        a.SetTrigger("attack");
        rt->Frames(80);
        EXPECT_EQ(Only("Hit").size(), 1u);
        EXPECT_TRUE(Only("End").empty());
    }
}

TEST_F(AnimatorTest, ThrowingEventHandlerIsLoggedAndEveryAnimatorGoesOn) {
    Animator& first = MakeWolf();
    Animator& second = MakeWolf();
    first.sceneObject().GetComponent<Recorder>()->onHit = [] { throw std::runtime_error("hit failed"); };
    ScopedLogCapture log;
    first.SetTrigger("attack");
    second.SetTrigger("attack");
    rt->Frames(80);
    EXPECT_EQ(Only("Hit").size(), 2u);
    EXPECT_EQ(Only("End").size(), 2u);  // the one that threw still finishes its state
    EXPECT_EQ(first.CurrentStateName(), "Idle");
    const auto& lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.level >= LogLevel::Warning; }),
              1);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.level == LogLevel::Error && l.module == "animation" &&
               l.text == "'Test/Wolf' animation event 'Hit': hit failed";
    }));
}

TEST_F(AnimatorTest, MissingOperationWarnsOnceNamingControllerAndEvent) {
    ScopedLogCapture log;
    // With no Recorder nothing answers the events. Step and End go unanswered as well, so the loop
    // below counts only lines that name 'Hit'.
    Animator& a = MakeWolf(/*withRecorder=*/false);
    a.SetTrigger("attack");
    rt->Frames(80);
    // A second run misses the same event again and must not warn again.
    a.SetTrigger("attack");
    rt->Frames(80);
    int hitWarnings = 0;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Warning && line.text.find("'Hit'") != std::string::npos) {
            ++hitWarnings;
            EXPECT_NE(line.text.find("animators/Enemy.json"), std::string::npos) << line.text;
            EXPECT_EQ(line.module, "animation");
        }
    EXPECT_EQ(hitWarnings, 1);
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsOnceAndChangesNothing) {
    ScopedLogCapture log;
    Animator& a = MakeWolf();
    a.SetTrigger("jump");
    a.SetTrigger("jump");
    a.SetTrigger("is_moving");  // a bool
    rt->Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FALSE(a.GetBool("is_moving"));
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.level == LogLevel::Warning;
    // Three bad calls give two warnings: the repeated 'jump' counts once, the bool set as a
    // trigger once.
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(log.Contains("no parameter named 'jump'", LogLevel::Warning));
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTheStateMachine) {
    Animator& a = MakeWolf();
    Time::SetScale(0.0f);
    // The trigger is kept while time stands still and is used on the first frame after the scale
    // returns to 1.
    a.SetTrigger("attack");
    rt->Frames(20);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f);
    Time::SetScale(1.0f);
    rt->Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Attack");
}

TEST_F(AnimatorTest, AnimatorOnTheModelBelowTheActorMovesItsOwnObject) {
    // The relay layout of the game: the Animator sits on the model, below the actor.
    auto wolf = std::make_unique<SceneObject>("Wolf");
    SceneObject& model = wolf->CreateChild("Body");
    model.AddComponent<Animator>().controller = controller;
    SceneObject& live = rt->scene().AddRoot(std::move(wolf));
    auto* a = live.Find("Body")->GetComponent<Animator>();
    a->SetTrigger("die");
    rt->Frames(60);
    EXPECT_NEAR(std::abs((live.Find("Body")->transform().Rotation() * glm::vec3(0, 1, 0)).x), 1.0f, 1e-3f);
    EXPECT_EQ(live.transform().LocalRotation(), glm::quat(1, 0, 0, 0));  // the actor stays upright
}
