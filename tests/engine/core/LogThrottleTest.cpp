/*
 * Feeds LogThrottle explicit times in place of a clock and checks when a message is admitted and
 * with what count.
 */
#include "engine/core/LogThrottle.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogThrottle, SameMessageOnceAnIntervalWithTheCountHeldBack) {
    LogThrottle throttle(60.0);
    EXPECT_EQ(throttle.Admit("disk full", 0.0), 0);
    EXPECT_EQ(throttle.Admit("disk full", 1.0), std::nullopt);
    EXPECT_EQ(throttle.Admit("disk full", 59.9), std::nullopt);
    EXPECT_EQ(throttle.Admit("locked", 30.0), 0) << "another message is its own";
    // Exactly 60 after the first line is enough; the attempts at 1.0 and 59.9 make the count 2.
    EXPECT_EQ(throttle.Admit("disk full", 60.0), 2);
    EXPECT_EQ(throttle.Admit("disk full", 119.0), std::nullopt);
    EXPECT_EQ(throttle.Admit("disk full", 200.0), 1);
    EXPECT_EQ(LogThrottle::Repeats(0), "");
    EXPECT_EQ(LogThrottle::Repeats(2), " (2 more like it since the last such line)");
}

}  // namespace
}  // namespace engine
