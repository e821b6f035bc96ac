/*
 * Steps coroutines owned by a component through whole frames and checks on which frame each part
 * of them ran. A routine made by the stepper is handed to StartRoutine, runs at once to its first
 * co_await, and goes on only when the test runtime steps frames. Each step writes its name and the
 * frame count to the stepper's log, which the tests compare. The count reads 0 until the first
 * frame has ended, so the first step after a start is logged as @0. The last test leaves the
 * runtime out and checks how memory for routine frames is reused.
 */
#include "engine/core/Routine.h"
#include "engine/core/RoutineFrames.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>
#include <cstring>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;
using ::testing::ElementsAre;

namespace {

// Records the frame on which each step of its routines ran.
class Stepper : public ComponentOf<Stepper> {
public:
    std::vector<std::string> log;

    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    Routine Frames(int n) {
        Mark("start");
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            Mark("frame");
        }
    }
    Routine WaitSeconds(float s) {
        co_await Seconds{s};
        Mark("seconds");
    }
    Routine WaitRealSeconds(float s) {
        co_await RealSeconds{s};
        Mark("real");
    }
    Routine WaitEndOfFrame() {
        co_await EndOfFrame{};
        Mark("end");
    }
    // Awaited by Parent. It has a wait of its own, so the parent is left suspended across a frame
    // boundary.
    Routine Child() {
        Mark("child");
        co_await NextFrame{};
        Mark("child-done");
    }
    Routine Parent() {
        Mark("parent");
        // The child runs to its first wait inside this expression, so "child" is logged before any
        // frame is stepped. When it ends, the parent goes on within the same frame.
        co_await Child();
        Mark("parent-done");
    }
    Routine Forever() {
        while (true) {
            co_await NextFrame{};
            Mark("tick");
        }
    }
    // Stops its own component's routines while it is the one running. The stop has to hold at the
    // second wait at the latest, so "after" must not be logged.
    Routine StopsItself() {
        co_await NextFrame{};
        Mark("before");
        StopAllRoutines();
        co_await NextFrame{};
        Mark("after");
    }
};

// Members are initialised in the order declared, so the runtime has to stay above the stepper that
// is created in its scene.
struct Fixture {
    TestRuntime rt;
    Stepper& stepper = rt.scene().CreateObject("stepper").AddComponent<Stepper>();
};

}  // namespace

TEST(Routine, StartRunsToFirstWaitThenOneStepPerFrame) {
    Fixture f;
    f.stepper.StartRoutine(f.stepper.Frames(2));
    EXPECT_THAT(f.stepper.log, ElementsAre("start@0"));
    // One frame more than the routine needs: the third must add nothing to the log.
    f.rt.Frames(3);
    EXPECT_THAT(f.stepper.log, ElementsAre("start@0", "frame@0", "frame@1"));
}

TEST(Routine, StartedDuringAFrameWaitsForTheNextOne) {
    Fixture f;
    f.rt.Frames(1);
    f.stepper.StartRoutine(f.stepper.Frames(1));  // as if from an update of frame 1
    f.rt.Frames(1);
    // Both marks read @1, because the count already stands at 1 after the first frame and the next
    // Frames(1) runs the frame with that index.
    EXPECT_THAT(f.stepper.log, ElementsAre("start@1", "frame@1"));
}

TEST(Routine, EachWaitKind) {
    struct Case {
        const char* name;
        float timeScale;
        // A function rather than a ready routine, because the stepper it runs on does not exist
        // until the loop has built that case's fixture.
        std::function<Routine(Stepper&)> make;
        const char* expected;
    };
    const Case cases[] = {
        // 0.1 game seconds at 0.02 per frame: due on the fifth frame (index 4).
        {"seconds", 1.0f, [](Stepper& s) { return s.WaitSeconds(0.1f); }, "seconds@4"},
        // At scale 0.5 the same wait takes twice the frames.
        {"seconds at half speed", 0.5f, [](Stepper& s) { return s.WaitSeconds(0.1f); }, "seconds@9"},
        {"real seconds ignore scale", 0.5f, [](Stepper& s) { return s.WaitRealSeconds(0.1f); }, "real@4"},
        {"end of frame", 1.0f, [](Stepper& s) { return s.WaitEndOfFrame(); }, "end@0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case starts the frame count at 0 again, which the expected
        // indices rely on.
        Fixture f;
        f.rt.runtime().time().scale = c.timeScale;
        f.stepper.StartRoutine(c.make(f.stepper));
        // Twelve frames go past the latest expected index, 9, so a wait that resumed twice would
        // show as a second entry.
        f.rt.Frames(12);
        EXPECT_THAT(f.stepper.log, ElementsAre(c.expected));
    }
}

TEST(Routine, TimeScaleZeroFreezesScaledWaits) {
    Fixture f;
    f.rt.runtime().time().scale = 0.0f;
    f.stepper.StartRoutine(f.stepper.WaitSeconds(0.02f));
    f.stepper.StartRoutine(f.stepper.WaitRealSeconds(0.02f));
    f.rt.Frames(50);
    // The real wait of 0.02 is over after one frame, while fifty frames at scale 0 add no game
    // time to the other.
    EXPECT_THAT(f.stepper.log, ElementsAre("real@0"));
    f.rt.runtime().time().scale = 1.0f;
    f.rt.Frames(2);
    EXPECT_EQ(f.stepper.log.size(), 2u);
}

TEST(Routine, AwaitingAnotherRoutineResumesWhenItEnds) {
    Fixture f;
    f.stepper.StartRoutine(f.stepper.Parent());
    EXPECT_THAT(f.stepper.log, ElementsAre("parent@0", "child@0"));
    f.rt.Frames(1);
    EXPECT_THAT(f.stepper.log, ElementsAre("parent@0", "child@0", "child-done@0", "parent-done@0"));
}

TEST(Routine, StopOneStopAllAndStopFromInside) {
    Fixture f;
    RoutineHandle a = f.stepper.StartRoutine(f.stepper.Forever());
    f.stepper.StartRoutine(f.stepper.Forever());
    f.rt.Frames(1);
    // Two endless routines tick once each in one frame. With one stopped, the next frame adds a
    // single tick, which makes 3.
    EXPECT_EQ(f.stepper.log.size(), 2u);
    f.stepper.StopRoutine(a);
    // Stopping through the handle also clears it, so the caller is not left with one that looks
    // live.
    EXPECT_FALSE(a.IsSet());
    f.rt.Frames(1);
    EXPECT_EQ(f.stepper.log.size(), 3u);
    f.stepper.StopAllRoutines();
    f.rt.Frames(2);
    EXPECT_EQ(f.stepper.log.size(), 3u);

    f.stepper.log.clear();
    f.stepper.StartRoutine(f.stepper.StopsItself());
    f.rt.Frames(3);
    // Four frames were stepped above (1, 1 and 2), so the first step of the new routine falls on
    // the frame with index 4.
    EXPECT_THAT(f.stepper.log, ElementsAre("before@4"));
    EXPECT_EQ(f.rt.runtime().routines().RunningCount(), 0u);
}

TEST(Routine, StoppingAParentStopsTheRoutineItAwaits) {
    Fixture f;
    RoutineHandle parent = f.stepper.StartRoutine(f.stepper.Parent());
    f.stepper.StopRoutine(parent);
    f.rt.Frames(2);
    EXPECT_THAT(f.stepper.log, ElementsAre("parent@0", "child@0"));
    // The child must go with its parent: left running, it would have logged "child-done" and could
    // still be counted here.
    EXPECT_EQ(f.rt.runtime().routines().RunningCount(), 0u);
}

TEST(Routine, RoutinesEndWithTheirComponentOrWhenTheObjectGoesInactive) {
    Fixture f;
    f.stepper.StartRoutine(f.stepper.Forever());
    f.stepper.sceneObject().SetActive(false);
    f.rt.Frames(2);
    // The routine was started before the object went inactive, and two frames later it still has
    // not ticked.
    EXPECT_TRUE(f.stepper.log.empty());
    f.stepper.sceneObject().SetActive(true);
    f.stepper.StartRoutine(f.stepper.Forever());
    // The component goes with its object, so what follows asks the scheduler for its count and
    // leaves f.stepper alone.
    DestroyImmediate(f.stepper.sceneObject());
    f.rt.Frames(2);
    EXPECT_EQ(f.rt.runtime().routines().RunningCount(), 0u);
}

TEST(Routine, DisablingTheComponentAloneKeepsItsRoutines) {
    Fixture f;
    f.stepper.StartRoutine(f.stepper.Forever());
    f.stepper.SetEnabled(false);
    f.rt.Frames(2);
    // One tick for each of the two frames, although the component was disabled before either ran.
    // Only the object going inactive ends routines, not this flag.
    EXPECT_EQ(f.stepper.log.size(), 2u);
}

TEST(RoutineFrames, AFrameGivenBackServesTheNextOfItsClassOnly) {
    struct Case {
        std::size_t first, second;
        bool reused;
    };
    const Case cases[] = {
        {100, 100, true},     // the same routine again
        {100, 70, true},      // 65..128 bytes share a class
        {100, 140, false},    // the next class up
        {5000, 5000, false},  // too big to keep: the heap's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        void* a = RoutineFrames::Allocate(c.first);
        std::memset(a, 0xAB, c.first);  // the whole size is usable (ASan checks the bounds)
        // Free is given the size again, and it must be the one that was allocated, because the
        // size decides the class the block goes back to.
        RoutineFrames::Free(a, c.first);
        void* b = RoutineFrames::Allocate(c.second);
        std::memset(b, 0xCD, c.second);
        // Reuse is expected only in builds where frames are kept. For a size above kLargest
        // nothing is compared, since the heap is free to hand out the same address again.
        if (c.reused && RoutineFrames::kKeepsFrames) {
            EXPECT_EQ(a, b);
        } else if (!c.reused && c.first <= RoutineFrames::kLargest) {
            EXPECT_NE(a, b);
        }
        RoutineFrames::Free(b, c.second);
    }
}
