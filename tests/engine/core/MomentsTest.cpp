/*
 * Pins down the order in which components get their moments, using objects whose Probe writes
 * entries such as "a.OnUpdate" to a journal. Each test builds a runtime, adds objects, steps
 * frames and compares the journal or counts entries in it. Between them the tests cover
 * activation, enabling, deferred and immediate destruction, lookups, and faults thrown in an
 * update or a frame hook.
 */
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;
using ::testing::ElementsAre;

TEST(Moments, CreationBeforeFirstFrameThenUpdateEveryFrame) {
    Journal j;  // outlives the runtime, whose teardown still notes moments
    TestRuntime rt;
    rt.scene().AddRoot(ProbedObject("a", j));
    // Both moments come within AddRoot, before a frame has run; OnStart waits for the first frame.
    EXPECT_THAT(j, ElementsAre("a.OnCreate", "a.OnEnable"));
    rt.Frames(2);
    EXPECT_THAT(j, ElementsAre("a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnUpdate", "a.OnUpdate"));
}

TEST(Moments, ObjectAuthoredInactiveIsCreatedAtFirstActivation) {
    Journal j;  // outlives the runtime, whose teardown still notes moments
    TestRuntime rt;
    SceneObject& parent = rt.scene().CreateObject("parent");
    // The parent is active, so it is the child's own flag that holds back its OnCreate.
    SceneObject& child = parent.AddChild(ProbedObject("child", j, /*active=*/false));
    rt.Frames(1);
    EXPECT_TRUE(j.empty());
    child.SetActive(true);
    EXPECT_THAT(j, ElementsAre("child.OnCreate", "child.OnEnable"));
    child.SetActive(false);
    child.SetActive(true);
    EXPECT_THAT(j, ElementsAre("child.OnCreate", "child.OnEnable", "child.OnDisable", "child.OnEnable"));
    rt.Frames(1);
    // The child was enabled twice before this frame, yet it starts once.
    EXPECT_EQ(std::count(j.begin(), j.end(), "child.OnStart"), 1);
}

TEST(Moments, TemplateDeactivatedAtOnceHasBeenCreated) {
    Journal j;  // outlives the runtime, whose teardown still notes moments
    TestRuntime rt;
    SceneObject& copy = rt.scene().AddRoot(ProbedObject("copy", j));
    copy.SetActive(false);
    EXPECT_THAT(j, ElementsAre("copy.OnCreate", "copy.OnEnable", "copy.OnDisable"));
    rt.Frames(3);
    EXPECT_EQ(j.size(), 3u);  // no start or update while inactive
}

TEST(Moments, DestroyTakesEffectAtEndOfFrameAndRefReadsNull) {
    Journal j;  // outlives the runtime, whose teardown still notes moments
    TestRuntime rt;
    SceneObject& obj = rt.scene().AddRoot(ProbedObject("a", j));
    Ref<SceneObject> ref = &obj;
    Ref<Probe> probeRef = obj.GetComponent<Probe>();
    // Destroying itself from its own update is the hard case: the component must live until this
    // call returns, so OnDisable and OnDestroy come after OnUpdate in the journal.
    obj.GetComponent<Probe>()->onUpdate = [](Probe& self) { Destroy(self.sceneObject()); };
    rt.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_THAT(j, ElementsAre("a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnUpdate", "a.OnDisable", "a.OnDestroy"));
    rt.Frames(1);
    EXPECT_EQ(rt.scene().RootCount(), 0u);
}

TEST(Moments, ObjectStillUsableUntilEndOfFrameAfterDestroy) {
    Journal j;  // outlives the runtime, whose teardown still notes moments
    TestRuntime rt;
    SceneObject& first = rt.scene().AddRoot(ProbedObject("first", j));
    SceneObject& second = rt.scene().AddRoot(ProbedObject("second", j));
    Ref<SceneObject> secondRef = &second;
    // The first destroys the second during its update: the second still updates this frame.
    first.GetComponent<Probe>()->onUpdate = [secondRef](Probe&) {
        // Asking the Ref at each call matters, since it reads null once the object is gone.
        if (SceneObject* s = secondRef.Get()) Destroy(*s);
    };
    rt.Frames(1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "second.OnUpdate"), 1);
    EXPECT_FALSE(secondRef);
}

TEST(Moments, DestroyImmediateDuringUpdateOfAnotherIsSafe) {
    Journal j;  // outlives the runtime, whose teardown still notes moments
    TestRuntime rt;
    SceneObject& killer = rt.scene().AddRoot(ProbedObject("killer", j));
    // Added after the killer and destroyed in the killer's first update, so the victim never
    // reaches an update of its own.
    Ref<SceneObject> victim = &rt.scene().AddRoot(ProbedObject("victim", j));
    killer.GetComponent<Probe>()->onUpdate = [victim](Probe&) {
        if (SceneObject* v = victim.Get()) DestroyImmediate(*v);
    };
    // In the second frame the killer's Ref is already null, so nothing is destroyed twice and
    // OnDestroy is noted once.
    rt.Frames(2);
    EXPECT_FALSE(victim);
    EXPECT_EQ(std::count(j.begin(), j.end(), "victim.OnUpdate"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "victim.OnDestroy"), 1);
}

TEST(Moments, DestroyingAListenerWhileTheEventIsRaisedIsSafe) {
    Journal j;  // outlives the runtime, whose teardown still notes moments
    TestRuntime rt;
    Event<> onHit;
    Ref<SceneObject> second = &rt.scene().AddRoot(ProbedObject("second", j));
    // A raw pointer will do here: it is used to subscribe while the object is alive and not
    // touched after the raise.
    Probe* secondProbe = second->GetComponent<Probe>();
    int firstCalls = 0;
    onHit.Subscribe([&] {
        ++firstCalls;
        if (SceneObject* s = second.Get()) DestroyImmediate(*s);
    });
    // OnStart serves as a plain member function that notes its call. No frame runs in this test,
    // so an "OnStart" entry could come only from the event.
    onHit.Subscribe(secondProbe, &Probe::OnStart);  // a member listener on the destroyed object
    onHit.Raise();
    onHit.Raise();
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(std::count(j.begin(), j.end(), "second.OnStart"), 0);
    // The destroyed object's listener has left the list and the lambda remains. The second raise
    // finds the Ref null and just counts, which gives firstCalls 2.
    EXPECT_EQ(onHit.ListenerCount(), 1u);
}

TEST(Moments, DisablingAComponentKeepsItsObjectActive) {
    Journal j;  // outlives the runtime, whose teardown still notes moments
    TestRuntime rt;
    SceneObject& obj = rt.scene().AddRoot(ProbedObject("a", j));
    rt.Frames(1);
    obj.GetComponent<Probe>()->SetEnabled(false);
    rt.Frames(2);
    obj.GetComponent<Probe>()->SetEnabled(true);
    rt.Frames(1);
    // The two frames spent disabled add no entries, and enabling again brings OnEnable but no
    // second OnStart.
    EXPECT_THAT(j, ElementsAre("a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnUpdate", "a.OnDisable", "a.OnEnable",
                               "a.OnUpdate"));
    EXPECT_TRUE(obj.activeInHierarchy());
}

TEST(Moments, LookupOnSelfAncestorsDescendantsAndScenes) {
    Journal j;  // outlives the runtime, whose teardown still notes moments
    TestRuntime rt;
    SceneObject& root = rt.scene().AddRoot(ProbedObject("root", j));
    SceneObject& mid = root.CreateChild("mid");
    SceneObject& leaf = mid.AddChild(ProbedObject("leaf", j, /*active=*/false));
    EXPECT_EQ(mid.GetComponentInParent<Probe>(), root.GetComponent<Probe>());
    EXPECT_EQ(mid.GetComponentInChildren<Probe>(), nullptr);  // the leaf is inactive
    // The argument true takes in inactive objects, which is how the leaf is found here and in
    // FindComponents below.
    EXPECT_EQ(mid.GetComponentInChildren<Probe>(true), leaf.GetComponent<Probe>());
    std::vector<Probe*> all;
    rt.scenes().FindComponents<Probe>(all, true);
    // The root and the leaf carry a Probe; mid was made without one.
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(rt.scene().Find("root/mid/leaf"), &leaf);
    EXPECT_EQ(leaf.Path(), "root/mid/leaf");
}

TEST(Moments, ThrowingMomentIsLoggedAndTheFrameGoesOn) {
    Journal j;  // outlives the runtime, whose teardown still notes moments
    TestRuntime rt;
    SceneObject& bad = rt.scene().AddRoot(ProbedObject("bad", j));
    // Added after the bad one, so its update is still to come when the exception is thrown.
    rt.scene().AddRoot(ProbedObject("good", j));
    bad.GetComponent<Probe>()->onUpdate = [](Probe&) { throw std::runtime_error("Window with id 7 not assign"); };
    ScopedLogCapture log;
    rt.Frames(1);
    EXPECT_TRUE(log.Contains("Window with id 7 not assign", LogLevel::Error));
    EXPECT_EQ(std::count(j.begin(), j.end(), "good.OnUpdate"), 1);
}

namespace {
// Counts each run before throwing, so the count shows whether the hook is still called after its
// first fault.
class ThrowingHook : public FrameHook {
public:
    int runs = 0;
    void RunPhase(FramePhase) override {
        ++runs;
        throw std::runtime_error("Window with id 9 not assign in windows manager");
    }
};
}  // namespace

TEST(Moments, FaultInAServiceMomentIsLoggedAndTheFrameGoesOn) {
    Journal j;
    TestRuntime rt;
    rt.scene().AddRoot(ProbedObject("a", j));
    ThrowingHook hook;
    rt.runtime().AddFrameHook(FramePhase::UiEvents, &hook);
    ScopedLogCapture log;
    rt.Frames(2);
    // The hook is a local declared after the runtime and is destroyed before it, so it has to be
    // removed first or the runtime would keep a pointer to a dead object.
    rt.runtime().RemoveFrameHook(FramePhase::UiEvents, &hook);
    // Two runs in two frames: a hook that threw is not dropped.
    EXPECT_EQ(hook.runs, 2);
    EXPECT_TRUE(log.Contains("'ui events' frame hook: Window with id 9 not assign", LogLevel::Error));
    // The object's updates go on in both frames beside the failing hook.
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.OnUpdate"), 2);
}
