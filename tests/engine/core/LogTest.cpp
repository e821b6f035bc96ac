// Log tags: every folder's tag carries a word of its own, and a line carries its tag's.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

TEST(Log, EveryTagHasAWordOfItsOwn) {
    std::set<std::string_view> words;
    for (int i = 0; i <= static_cast<int>(LogTag::App); ++i) {
        const std::string_view word = LogTagName(static_cast<LogTag>(i));
        EXPECT_NE(word, "?") << "tag " << i << " has no word";
        EXPECT_TRUE(words.insert(word).second) << "'" << word << "' names two folders";
    }
}

TEST(Log, ALineCarriesItsTagsWord) {
    ScopedLogCapture log;
    Log::Warning(LogTag::Navigation, "built {} polygons", 12);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].module, "nav");
    EXPECT_EQ(log.Lines()[0].text, "built 12 polygons");
}

}  // namespace
}  // namespace engine
