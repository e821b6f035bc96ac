/*
 * Exercises Event on its own, with no runtime: listeners are subscribed as member functions or
 * lambdas, the event is raised, and call counts or a list of names show who ran. The harder cases
 * change the listener list or throw in the middle of a raise.
 */
#include "engine/core/Event.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {
struct Counter {
    int calls = 0;
    void Hit(int) { ++calls; }
};
}  // namespace

TEST(Event, RaiseWithoutListenersDoesNothing) {
    Event<int> e;
    e.Raise(1);
    EXPECT_FALSE(e.HasListeners());
}

TEST(Event, MemberListenerUnsubscribesByObjectAndMember) {
    Event<int> e;
    Counter a, b;
    e.Subscribe(&a, &Counter::Hit);
    e.Subscribe(&b, &Counter::Hit);
    e.Raise(0);
    e.Unsubscribe(&a, &Counter::Hit);
    e.Raise(0);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
}

TEST(Event, ListenersChangingTheListWhileRaised) {
    Event<> e;
    std::vector<std::string> calls;
    // Still 0 when the first listener is made; captured by reference, it holds the real token by
    // the time of the raise.
    EventToken second = 0;
    e.Subscribe([&] {
        calls.emplace_back("first");
        e.Unsubscribe(second);                             // a later listener leaves
        e.Subscribe([&] { calls.emplace_back("late"); });  // joins from the next raise on
    });
    second = e.Subscribe([&] { calls.emplace_back("second"); });
    EventToken self = 0;
    self = e.Subscribe([&] {
        calls.emplace_back("self");
        e.Unsubscribe(self);  // unsubscribes itself while raised
    });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    e.Raise();
    // The second raise adds another "late", which again has to wait, so just the one from the
    // first raise runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    Event<int> e;
    Counter before, after;
    e.Subscribe(&before, &Counter::Hit);
    e.Subscribe([](int) { throw std::runtime_error("listener failed"); });
    e.Subscribe(&after, &Counter::Hit);
    ScopedLogCapture log;
    e.Raise(0);
    e.Raise(0);
    EXPECT_EQ(before.calls, 2);
    EXPECT_EQ(after.calls, 2);
    EXPECT_TRUE(log.Contains("event listener: listener failed", LogLevel::Error));
}
