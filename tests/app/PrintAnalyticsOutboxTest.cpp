// `sheep --analytics-outbox`: every queued event as one JSON line, and a file that is no
// outbox refused with its name.
#include "app/PrintAnalyticsOutbox.h"
#include "statistics/AnalyticsOutbox.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace app {
namespace {

using engine::testing::TempDir;

TEST(PrintAnalyticsOutbox, ReportsAFileThatIsNotADatabase) {
    TempDir dir;
    std::ofstream(dir.path() / statistics::AnalyticsOutbox::kFileName) << "this is not sqlite, just some text";
    std::ostringstream out, err;
    EXPECT_EQ(PrintAnalyticsOutbox(dir.path(), out, err), 1);
    EXPECT_NE(err.str().find("analytics.db"), std::string::npos);
}

TEST(PrintAnalyticsOutbox, PrintsOneJsonLinePerEventInQueueOrder) {
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(PrintAnalyticsOutbox(dir.path(), out, err), 0) << "no file yet: nothing queued";
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / statistics::AnalyticsOutbox::kFileName));

    statistics::AnalyticsOutbox outbox(dir.path() / statistics::AnalyticsOutbox::kFileName);
    const std::string id = outbox.Add("AppMetrica", "progress", R"({"progress_load_level":1})", 5);
    outbox.Add("AppsFlyer", "fs_visit", R"({"fs_visit":"1"})", 6);
    EXPECT_EQ(PrintAnalyticsOutbox(dir.path(), out, err), 0);
    std::istringstream lines(out.str());
    std::string first, second, extra;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_EQ(nlohmann::json::parse(first), (nlohmann::json{{"id", id},
                                                              {"service", "AppMetrica"},
                                                              {"name", "progress"},
                                                              {"params", {{"progress_load_level", 1}}}}));
    EXPECT_EQ(nlohmann::json::parse(second)["params"], (nlohmann::json{{"fs_visit", "1"}}));
}

}  // namespace
}  // namespace app
