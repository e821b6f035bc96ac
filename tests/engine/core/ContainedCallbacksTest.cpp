// Every engine callback that runs someone else's code: when that code throws, the
// fault is logged with its module, the object's path and what threw, and the frames
// go on. (Moments and frame hooks: MomentsTest; contacts, animation events and pointer
// handlers: the tests of their folders.)
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace engine;
using namespace engine::testing;

namespace {

// A component whose members throw in the ways the cases need: as event listeners taking a scene or
// nothing, and as coroutines.
class Thrower : public ComponentOf<Thrower> {
public:
    void FailOnLoad(Scene&) { throw std::runtime_error("member listener threw"); }
    void FailOnPing() { throw std::runtime_error("ping listener threw"); }
    // The wait comes before the throw, so the exception leaves a resumed coroutine and not its
    // first step.
    Routine FailNextFrame() {
        co_await NextFrame{};
        throw std::runtime_error("routine threw");
    }
    // The flag is set after the await, so it stays false if the child's exception is rethrown here
    // or the routine is never resumed.
    Routine AwaitFailing() {
        co_await FailNextFrame();
        resumedAfterChild = true;
    }
    bool resumedAfterChild = false;
};

// Members are built from top to bottom and destroyed in reverse: the references below need rt to
// exist already, and ping ends before the runtime does.
struct Fixture {
    Journal journal;  // outlives the runtime, whose teardown still notes moments
    TestRuntime rt;
    SceneManager& scenes = rt.scenes();
    // These names make up the path 'Test/Spawn/2' that the expected log lines carry for faults of
    // this component.
    Thrower& thrower = rt.scene().CreateObject("Spawn").CreateChild("2").AddComponent<Thrower>();
    Probe& good = *rt.scene().AddRoot(ProbedObject("good", journal)).GetComponent<Probe>();
    Event<> ping;

    Fixture() {
        scenes.RegisterBuilder("Level-3", [](Scene& scene) -> Result<> {
            scene.CreateObject("Ground");
            return {};
        });
        // Raising ping inside an update puts a throwing listener of it in the middle of a moment;
        // in cases that subscribe nothing to ping, the raise does nothing.
        good.onUpdate = [this](Probe&) { ping.Raise(); };
    }
    long Updates() const { return std::count(journal.begin(), journal.end(), "good.OnUpdate"); }
};

// One fault: arm sets it up before the frames run, then an error with this exact module must
// contain the text of line.
struct Case {
    const char* name;
    std::function<void(Fixture&)> arm;
    const char* module;
    const char* line;
};

// A free function belongs to no object, so the expected line names the scene instead of an
// object's path.
void Throws(Scene&) { throw std::runtime_error("loaded listener threw"); }

const Case kCases[] = {
    {"scene loaded, function listener",
     [](Fixture& f) {
         f.scenes.onSceneLoaded.Subscribe(Throws);
         f.scenes.LoadScene("Level-3");
     },
     "core", "'Level-3' scene loaded listener: loaded listener threw"},
    {"scene loaded, component listener",
     [](Fixture& f) {
         // Same event as the case before, but the listener is bound to a component, so the line
         // starts with the path of its object.
         f.scenes.onSceneLoaded.Subscribe(&f.thrower, &Thrower::FailOnLoad);
         f.scenes.LoadScene("Level-3");
     },
     "core", "'Test/Spawn/2' scene loaded listener: member listener threw"},
    {"scene unloaded",
     [](Fixture& f) {
         // The scene must be there before it can be unloaded. A failed ASSERT returns from this
         // lambda only; the test goes on and then misses the log line.
         ASSERT_TRUE(f.scenes.LoadSceneNow("Level-3"));
         f.scenes.onSceneUnloaded.Subscribe([](const std::string&) { throw std::runtime_error("unloaded threw"); });
         f.scenes.UnloadScene("Level-3");
     },
     "core", "'Level-3' scene unloaded listener: unloaded threw"},
    {"scene load failed",
     [](Fixture& f) {
         f.scenes.onSceneLoadFailed.Subscribe(
             [](const std::string&, const std::string&) { throw std::runtime_error("failed threw"); });
         // No builder is registered under this name, which makes the load fail.
         f.scenes.LoadScene("Missing");
     },
     "core", "'Missing' scene load failed listener: failed threw"},
    {"scene builder",
     [](Fixture& f) {
         f.scenes.RegisterBuilder("Thrown", [](Scene& scene) -> Result<> {
             // Leaves the scene partly built when the throw comes.
             scene.CreateObject("half");
             throw std::runtime_error("builder threw");
         });
         f.scenes.LoadScene("Thrown");
     },
     "core", "cannot load scene 'Thrown': builder threw"},
    {"event raised in a moment", [](Fixture& f) { f.ping.Subscribe(&f.thrower, &Thrower::FailOnPing); }, "core",
     "'Test/Spawn/2' event listener: ping listener threw"},
    {"not a std::exception",
     [](Fixture& f) {
         // An int has no what() to quote, so a fixed text stands in the log line.
         f.scenes.onSceneLoaded.Subscribe([](Scene&) { throw 42; });
         f.scenes.LoadScene("Level-3");
     },
     "core", "'Level-3' scene loaded listener: an exception that is not a std::exception"},
    {"routine step", [](Fixture& f) { f.thrower.StartRoutine(f.thrower.FailNextFrame()); }, "core",
     "'Test/Spawn/2' routine step: routine threw"},
};

// Level and module must match exactly, the text only in part, so a line may hold more around the
// expected words.
bool Logged(const ScopedLogCapture& log, const Case& c) {
    return std::any_of(log.Lines().begin(), log.Lines().end(), [&](const LogLine& l) {
        return l.level == LogLevel::Error && l.module == c.module && l.text.find(c.line) != std::string::npos;
    });
}

}  // namespace

TEST(ContainedCallbacks, AThrowingCallbackIsLoggedWithItsPathAndTheFramesGoOn) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps listeners, builders and journal entries from reaching
        // the next one.
        Fixture f;
        ScopedLogCapture log;
        c.arm(f);
        f.rt.Frames(3);
        EXPECT_TRUE(Logged(log, c));
        // One update for each of the three frames, also in the ping case, where the fault arises
        // within this very update.
        EXPECT_EQ(f.Updates(), 3);
    }
}

TEST(ContainedCallbacks, AFailedBuilderLeavesNoScene) {
    Fixture f;
    ScopedLogCapture log;
    f.scenes.RegisterBuilder("Thrown", [](Scene&) -> Result<> { throw std::runtime_error("no"); });
    const Result<> loaded = f.scenes.LoadSceneNow("Thrown");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "no");
    // The name finds nothing afterwards, so a builder that threw leaves no partial scene to look
    // up.
    EXPECT_EQ(f.scenes.GetScene("Thrown"), nullptr);
}

TEST(ContainedCallbacks, ARoutineAwaitingOneThatThrewGoesOn) {
    Fixture f;
    ScopedLogCapture log;
    f.thrower.StartRoutine(f.thrower.AwaitFailing());
    f.rt.Frames(2);
    EXPECT_TRUE(f.thrower.resumedAfterChild);
    // Neither the child that threw nor the parent that awaited it is still counted as running.
    EXPECT_EQ(f.rt.runtime().routines().RunningCount(), 0u);
}
