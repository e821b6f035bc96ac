// LogHistory keeps the last lines Log writes, one line each, cut to a slot.
#include "engine/core/Log.h"
#include "engine/core/LogHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    LogHistory::ForEach([&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(LogHistory, KeepsTheLastLinesOneLineEach) {
    ScopedLogCapture capture;  // kept from stderr; the history takes every line alike
    for (int i = 0; i < int(LogHistory::kLines) + 10; ++i) Log::Info(LogTag::Core, "line {}", i);
    Log::Warning(LogTag::Store, "two\nlines\tin one");
    Log::Error(LogTag::Navigation, "{}", std::string(LogHistory::kLineSize * 2, 'x'));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), LogHistory::kLines);
    EXPECT_EQ(lines[0], "INFO: core: line 12");
    EXPECT_EQ(lines[lines.size() - 2], "WARNING: store: two lines in one");
    EXPECT_EQ(lines.back(), "ERROR: nav: " + std::string(LogHistory::kLineSize - 12, 'x'));
}

}  // namespace
}  // namespace engine
