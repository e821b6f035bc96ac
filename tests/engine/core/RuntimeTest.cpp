// Which runtime is current: the latest made of those still alive, whatever order the
// others end in, and the one stepping during its frame.
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace engine {
namespace {

TEST(Runtime, CurrentIsTheLatestMadeStillAliveWhateverOrderTheyEnd) {
    struct Case {
        std::array<int, 3> endOrder;      // indices of the three runtimes, made 0, 1, 2
        std::array<int, 3> currentAfter;  // the current one after each end; -1: none
    };
    const Case cases[] = {
        {{0, 1, 2}, {2, 2, -1}},  // in the order made
        {{2, 1, 0}, {1, 0, -1}},  // in the reverse order
        {{1, 2, 0}, {2, 0, -1}}, {{0, 2, 1}, {2, 1, -1}}, {{2, 0, 1}, {1, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.endOrder[0]) + std::to_string(c.endOrder[1]) + std::to_string(c.endOrder[2]));
        std::array<std::unique_ptr<Runtime>, 3> runtimes;
        for (auto& runtime : runtimes) runtime = std::make_unique<Runtime>();
        ASSERT_EQ(Runtime::CurrentOrNull(), runtimes[2].get());
        for (int step = 0; step < 3; ++step) {
            runtimes[c.endOrder[step]].reset();
            const int expected = c.currentAfter[step];
            EXPECT_EQ(Runtime::CurrentOrNull(), expected < 0 ? nullptr : runtimes[expected].get())
                << "after end " << step;
        }
    }
}

// A frame makes its runtime current while it runs; after it, the one current before is
// again, unless that one ended during the frame.
TEST(Runtime, AFrameLeavesTheCurrentRuntimeAsItWasUnlessThatOneEnded) {
    struct Ender : FrameHook {
        std::unique_ptr<Runtime>* doomed = nullptr;
        void RunPhase(FramePhase) override {
            if (doomed) doomed->reset();
        }
    };
    auto first = std::make_unique<Runtime>();
    auto second = std::make_unique<Runtime>();
    Ender ender;
    ScopedFrameHook hook(*first, FramePhase::Services, ender);
    first->Step();
    EXPECT_EQ(Runtime::CurrentOrNull(), second.get());
    ender.doomed = &second;
    first->Step();
    EXPECT_EQ(Runtime::CurrentOrNull(), first.get());
}

}  // namespace
}  // namespace engine
