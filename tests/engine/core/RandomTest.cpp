/*
 * Checks that equal seeds give equal sequences and that drawn values stay within their ranges.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    RandomGenerator a(31231242), b(31231242), c(7);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(0, 4);
        EXPECT_EQ(x, b.Range(0, 4));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 4);
        const float f = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(f, b.Range(-2.0f, 3.0f));
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        differs |= c.Range(0, 1000) != a.Range(0, 1000);
        // Matches the extra draw a made in the comparison above, otherwise the two sequences would
        // drift apart.
        b.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}
