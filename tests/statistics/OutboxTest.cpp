#include "engine/core/Log.h"
#include "engine/platform/SqliteDatabase.h"
#include "statistics/AnalyticsOutbox.h"
#include "statistics/PrintAnalyticsOutbox.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace statistics {
namespace {

using engine::testing::TempDir;

std::vector<std::string> Names(AnalyticsOutbox& outbox, const char* service) {
    std::vector<OutboxEvent> events;
    outbox.Oldest(service, 1000, events);
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

TEST(Outbox, CapDropsTheOldestOfThatServiceAndCountsThem) {
    TempDir dir;
    AnalyticsOutbox outbox(dir.path() / AnalyticsOutbox::kFileName, 3);
    engine::ScopedLogCapture log;
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(outbox.Add("AppMetrica", "e" + std::to_string(i), "{}", i).empty());
    outbox.Add("AppsFlyer", "visit", "{}", 9);
    EXPECT_EQ(Names(outbox, "AppMetrica"), (std::vector<std::string>{"e3", "e4", "e5"}));
    EXPECT_EQ(Names(outbox, "AppsFlyer"), (std::vector<std::string>{"visit"}));
    EXPECT_EQ(outbox.Count("AppMetrica"), 3);
    EXPECT_TRUE(log.Contains("(2 dropped so far)", engine::LogLevel::Warning));
}

TEST(Outbox, KeepsEventsAndAttemptsAcrossReopening) {
    TempDir dir;
    const auto path = dir.path() / AnalyticsOutbox::kFileName;
    std::vector<OutboxEvent> batch;
    {
        AnalyticsOutbox outbox(path);
        outbox.Add("AppMetrica", "a", R"({"k":1})", 100);
        outbox.Add("AppMetrica", "b", "{}", 101);
        outbox.Oldest("AppMetrica", 10, batch);
        EXPECT_EQ(outbox.RecordFailedAttempt(batch, 3), 0);
        EXPECT_EQ(outbox.RecordFailedAttempt(batch, 3), 0);
    }
    AnalyticsOutbox reopened(path);
    std::vector<OutboxEvent> again;
    reopened.Oldest("AppMetrica", 10, again);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].id, batch[0].id);
    EXPECT_NE(again[0].id, again[1].id);
    EXPECT_EQ(again[0].params, R"({"k":1})");
    EXPECT_EQ(again[0].time, 100);
    EXPECT_EQ(again[0].attempts, 2);
    EXPECT_EQ(reopened.RecordFailedAttempt(again, 3), 2);
    EXPECT_EQ(reopened.Count("AppMetrica"), 0);
}

TEST(Outbox, FileThatIsNotADatabaseIsMovedAside) {
    TempDir dir;
    const auto path = dir.path() / AnalyticsOutbox::kFileName;
    std::ofstream(path) << "this is not sqlite, just some text that is long enough to have a header";
    std::ostringstream out, err;
    EXPECT_EQ(PrintAnalyticsOutbox(dir.path(), out, err), 1);
    EXPECT_NE(err.str().find("analytics.db"), std::string::npos);

    engine::ScopedLogCapture log;
    AnalyticsOutbox outbox(path);
    EXPECT_TRUE(log.Contains("moved it to", engine::LogLevel::Warning));
    EXPECT_TRUE(std::filesystem::exists(path.string() + ".corrupt"));
    EXPECT_FALSE(outbox.Add("AppMetrica", "after", "{}", 1).empty());
    EXPECT_EQ(outbox.Count("AppMetrica"), 1);
}

// A lock says nothing about the file: its queued events must stay where the next run finds them.
TEST(Outbox, LockedFileIsLeftAsItIsAndThisRunQueuesInMemory) {
    TempDir dir;
    const auto path = dir.path() / AnalyticsOutbox::kFileName;
    AnalyticsOutbox(path).Add("AppMetrica", "queued", "{}", 1);
    engine::SqliteDatabase other;
    ASSERT_TRUE(other.Open(path, {}));
    // Rollback journal: an exclusive lock there keeps readers out too.
    ASSERT_TRUE(other.Exec("PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE"));
    {
        engine::ScopedLogCapture log;
        AnalyticsOutbox locked(path);
        EXPECT_TRUE(log.Contains("database is locked", engine::LogLevel::Error));
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".corrupt"));
        EXPECT_FALSE(locked.Add("AppMetrica", "meanwhile", "{}", 2).empty());
    }
    ASSERT_TRUE(other.Exec("ROLLBACK"));
    other.Close();
    AnalyticsOutbox reopened(path);
    EXPECT_EQ(Names(reopened, "AppMetrica"), (std::vector<std::string>{"queued"}));
}

TEST(Outbox, ViewerPrintsOneJsonLinePerEventInQueueOrder) {
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(PrintAnalyticsOutbox(dir.path(), out, err), 0) << "no file yet: nothing queued";
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / AnalyticsOutbox::kFileName));

    AnalyticsOutbox outbox(dir.path() / AnalyticsOutbox::kFileName);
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
}  // namespace statistics
