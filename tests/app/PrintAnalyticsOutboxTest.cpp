// `sheep --analytics-outbox`: every queued event as one JSON line, and a file that is no
// outbox refused with its name.
#include "app/PrintAnalyticsOutbox.h"
#include "engine/store/SqliteDatabase.h"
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
    // The file has the name the command looks for but not the header of an SQLite database, so the
    // failure comes from its content and not from a missing file.
    std::ofstream(dir.path() / statistics::AnalyticsOutbox::kFileName) << "this is not sqlite, just some text";
    std::ostringstream out, err;
    EXPECT_EQ(PrintAnalyticsOutbox(dir.path(), out, err), 1);
    EXPECT_NE(err.str().find("analytics.db"), std::string::npos);
}

// A queued row whose parameters nest (damaged, or written by another program; 50,000
// levels deep overflowed the printer's stack) is shown as the text it is.
TEST(PrintAnalyticsOutbox, NestedParametersAreShownAsStored) {
    TempDir dir;
    const auto path = dir.path() / statistics::AnalyticsOutbox::kFileName;
    // The temporary outbox creates the database file and the events table that the insert below
    // relies on, adds one ordinary row, and is gone before the second connection opens.
    statistics::AnalyticsOutbox(path).Add("AppMetrica", "flat", R"({"a":1})", 1);
    std::string nested;
    // Builds 50,000 openings, the number 1 and 50,000 closing braces, 300,001 characters in all.
    // The text is well-formed JSON, so its depth alone is what keeps it from being printed as an
    // object.
    for (int i = 0; i < 50000; ++i) nested += R"({"a":)";
    nested += "1" + std::string(50000, '}');
    engine::SqliteDatabase other;
    ASSERT_TRUE(other.Open(path, {.wal = true}));
    // Written with plain SQL, so the row reaches the table without passing through
    // AnalyticsOutbox::Add.
    engine::SqliteStatement insert = other.Prepare(
        "INSERT INTO events(id, service, name, params, time) VALUES ('deep', 'AppMetrica', 'deep', ?1, 2)");
    ASSERT_TRUE(insert.Bind(1, nested).Run());
    std::ostringstream out, err;
    EXPECT_EQ(PrintAnalyticsOutbox(dir.path(), out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(nlohmann::json::parse(first).at("params"), nlohmann::json::parse(R"({"a":1})"));
    // Equal only if params is a JSON string holding the stored text unchanged; the flat row above
    // comes out as an object.
    EXPECT_EQ(nlohmann::json::parse(second).at("params"), nested);
}

// A damaged row's text that is no UTF-8 is shown with replacement characters.
TEST(PrintAnalyticsOutbox, TextThatIsNoUtf8IsShownReplaced) {
    TempDir dir;
    const auto path = dir.path() / statistics::AnalyticsOutbox::kFileName;
    statistics::AnalyticsOutbox(path).Add("AppMetrica", "flat", R"({"a":1})", 1);
    engine::SqliteDatabase other;
    ASSERT_TRUE(other.Open(path, {.wal = true}));
    engine::SqliteStatement insert =
        other.Prepare("INSERT INTO events(id, service, name, params, time) VALUES ('bad', 'AppMetrica', ?1, ?1, 2)");
    // The byte b2 can only continue a UTF-8 sequence, and here it follows a plain "n", so the text
    // is invalid. ?1 stands in two places, so this one bind damages both the name and the params.
    ASSERT_TRUE(insert.Bind(1, std::string_view("{\"a\":[1,n\xb2]}")).Run());
    std::ostringstream out, err;
    EXPECT_EQ(PrintAnalyticsOutbox(dir.path(), out, err), 0) << err.str();
    // These three bytes are U+FFFD, the replacement character, in UTF-8.
    EXPECT_NE(out.str().find("\xef\xbf\xbd"), std::string::npos) << out.str();
}

TEST(PrintAnalyticsOutbox, PrintsOneJsonLinePerEventInQueueOrder) {
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(PrintAnalyticsOutbox(dir.path(), out, err), 0) << "no file yet: nothing queued";
    EXPECT_EQ(out.str(), "");
    // Printing must not create the database as a side effect of looking for it.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / statistics::AnalyticsOutbox::kFileName));

    statistics::AnalyticsOutbox outbox(dir.path() / statistics::AnalyticsOutbox::kFileName);
    const std::string id = outbox.Add("AppMetrica", "progress", R"({"progress_load_level":1})", 5);
    outbox.Add("AppsFlyer", "fs_visit", R"({"fs_visit":"1"})", 6);
    // The same streams are used again; the first call left out empty, so all that is read below
    // comes from this call.
    EXPECT_EQ(PrintAnalyticsOutbox(dir.path(), out, err), 0);
    std::istringstream lines(out.str());
    std::string first, second, extra;
    std::getline(lines, first);
    std::getline(lines, second);
    // Failing to read a third line proves that two events gave exactly two lines.
    EXPECT_FALSE(std::getline(lines, extra));
    // Compares the whole object, so an extra key would fail: the time, 5, is not printed. The
    // params, stored as text, appear as a nested object.
    EXPECT_EQ(nlohmann::json::parse(first), (nlohmann::json{{"id", id},
                                                            {"service", "AppMetrica"},
                                                            {"name", "progress"},
                                                            {"params", {{"progress_load_level", 1}}}}));
    EXPECT_EQ(nlohmann::json::parse(second)["params"], (nlohmann::json{{"fs_visit", "1"}}));
}

}  // namespace
}  // namespace app
