// Log lines through SDL's log keep their level as SDL's priority and their module tag.
#include "engine/window/SdlLogSink.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Seen {
    SDL_LogPriority priority;
    std::string message;
};

// SDL hands back the user pointer given at registration, here the test's vector. The text is
// copied into a string because the callback's pointer need not outlive the call.
void Collect(void* seen, int, SDL_LogPriority priority, const char* message) {
    static_cast<std::vector<Seen>*>(seen)->push_back({priority, message});
}

TEST(SdlLogSink, LinesReachSdlWithTheirPriority) {
    std::vector<Seen> seen;
    SDL_LogOutputFunction previous = nullptr;
    void* previousData = nullptr;
    SDL_LogGetOutputFunction(&previous, &previousData);
    SDL_LogSetOutputFunction(Collect, &seen);
    Log::SetSink(SdlLogSink);
    Log::Info(LogTag::Navigation, "built {} polygons", 12);
    Log::Warning(LogTag::Store, "read-only");
    // The percent sign must arrive as text and not be read as a printf format.
    Log::Error(LogTag::Analytics, "100% failed");
    // Both hooks are undone before the first ASSERT: an early return would otherwise leave SDL
    // holding a pointer to the dead local vector.
    Log::SetSink(nullptr);
    SDL_LogSetOutputFunction(previous, previousData);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].priority, SDL_LOG_PRIORITY_INFO);
    EXPECT_EQ(seen[0].message, "nav: built 12 polygons");
    EXPECT_EQ(seen[1].priority, SDL_LOG_PRIORITY_WARN);
    EXPECT_EQ(seen[2].priority, SDL_LOG_PRIORITY_ERROR);
    EXPECT_EQ(seen[2].message, "analytics: 100% failed");
}

}  // namespace
}  // namespace engine
