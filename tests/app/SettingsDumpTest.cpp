/*
 * Checks the text form of a settings store in both directions. DumpSettings reads the store in a
 * directory and prints it, while SettingLines and ReadSettingLine turn an in-memory table into
 * lines and back. The tests that need files make them in a TempDir and look at three results: the
 * exit code, the printed text and what is left in the directory. The last two cover damaged files,
 * which the dump must report in the log without changing them.
 */
#include "app/SettingsDump.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

namespace app {
namespace {

using engine::LogLevel;
using engine::ScopedLogCapture;
using engine::SettingsStore;
using engine::testing::TempDir;

TEST(SettingsDump, PrintsEveryKeyAsOneJsonObjectALineInKeyOrder) {
    TempDir dir;
    {
        // The inner block destroys the store before DumpSettings opens the same directory. The
        // keys go in as current_level, ratio, name, so the output is sorted only if the dump sorts
        // it.
        SettingsStore store(dir.path());
        store.SetInt("current_level", 3);
        store.SetFloat("ratio", 0.5f);
        store.SetString("name", "say \"hi\"\n");
    }
    std::ostringstream out;
    EXPECT_EQ(DumpSettings(dir.path(), out), 0);
    EXPECT_EQ(out.str(),
              "{\"key\": \"current_level\", \"type\": \"int\", \"value\": 3}\n"
              "{\"key\": \"name\", \"type\": \"string\", \"value\": \"say \\\"hi\\\"\\n\"}\n"
              "{\"key\": \"ratio\", \"type\": \"float\", \"value\": 0.5}\n");
}

TEST(SettingsDump, LinesReadBackIntoTheSameTable) {
    // 0.1f has no exact binary form, so the tables compare equal only if the line carries enough
    // digits to give back the same float. The tab has to be escaped, as JSON allows no raw control
    // character in a string.
    const engine::SettingsTable table{{"coins", 12}, {"ratio", 0.1f}, {"name", std::string("tab\there")}};
    engine::SettingsTable read;
    std::istringstream lines(SettingLines(table));
    for (std::string line; std::getline(lines, line);) {
        const engine::Result<> added = ReadSettingLine(line, read);
        ASSERT_TRUE(added) << added.error();
    }
    EXPECT_EQ(read, table);
}

TEST(SettingsDump, BadLineIsRefusedSayingWhy) {
    // The numbers sit just outside their types: 4294967296 is 2^32 and would wrap to 0 in 32 bits,
    // 18446744073709551615 is 2^64 - 1 and exceeds even a signed 64-bit integer, -2147483649 is
    // one below the lowest int, and 1e39 is above the largest float, about 3.4e38.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"[1]", R"(expected {"key": ..., "type": ..., "value": ...})"},
        {R"({"key": "coins", "type": "int", "value": "12"})", "'coins': a value of type \"int\" expected"},
        {R"({"key": "coins", "type": "bool", "value": true})", "'coins': a value of type \"bool\" expected"},
        {R"({"key": "coins", "type": "int", "value": 4294967296})", "'coins': 4294967296 does not fit a 32-bit int"},
        {R"({"key": "coins", "type": "int", "value": 18446744073709551615})",
         "'coins': 18446744073709551615 does not fit a 32-bit int"},
        {R"({"key": "coins", "type": "int", "value": -2147483649})", "'coins': -2147483649 does not fit a 32-bit int"},
        {R"({"key": "ratio", "type": "float", "value": 1e39})", "'ratio': 1e+39 does not fit a 32-bit float"},
    };
    for (const auto& c : cases) {
        engine::SettingsTable table;
        const engine::Result<> added = ReadSettingLine(c.line, table);
        ASSERT_FALSE(added) << c.line;
        EXPECT_EQ(added.error(), c.error);
        // A refused line must not leave a half-read entry behind.
        EXPECT_TRUE(table.empty());
    }
    engine::SettingsTable table;
    const engine::Result<> added = ReadSettingLine("{\"key\"", table);
    ASSERT_FALSE(added);
    EXPECT_NE(added.error().find("broken JSON"), std::string::npos) << added.error();
}

TEST(SettingsDump, MissingStorePrintsNothingAndCreatesNothing) {
    TempDir dir;
    std::ostringstream out;
    EXPECT_EQ(DumpSettings(dir.path() / "never", out), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "never"));
}

TEST(SettingsDump, BadFileFailsAndIsLeftInPlace) {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // dump reads it.
    std::ofstream(dir.path() / "settings.db") << "not a database, but long enough to have a header of sorts....";
    ScopedLogCapture log;
    std::ostringstream out;
    EXPECT_EQ(DumpSettings(dir.path(), out), 1);
    EXPECT_TRUE(log.Contains("is not a settings store", LogLevel::Error));
    EXPECT_EQ(out.str(), "");
    // One entry means that the bad file was neither copied aside nor joined by a new one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The last save still in a journal whose header is damaged: SQLite shows the save
// before it without a word, the viewer says so and changes nothing.
TEST(SettingsDump, DamagedJournalIsToldAndLeftAsItIs) {
    TempDir dir;
    SettingsStore(dir.path()).SetInt("current_level", 1);
    const auto file = dir.path() / "settings.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Without this flag, closing the last connection would copy the journal into settings.db and
    // delete it, and the value 2 would no longer be in the journal alone.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET value = 2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // The -shm file is SQLite's index of the journal. With it gone, the next reader has to rebuild
    // it from the journal's header.
    std::filesystem::remove(file.string() + "-shm");
    // Opening with both in and out does not truncate, so only the first 7 bytes of the header are
    // overwritten and the file keeps its length.
    std::fstream(file.string() + "-wal", std::ios::binary | std::ios::in | std::ios::out) << "garbage";
    ScopedLogCapture log;
    std::ostringstream out;
    EXPECT_EQ(DumpSettings(dir.path(), out), 0);
    EXPECT_TRUE(log.Contains("'" + file.string() + "-wal' is damaged", LogLevel::Warning));
    EXPECT_EQ(out.str(), "{\"key\": \"current_level\", \"type\": \"int\", \"value\": 1}\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << "a viewer puts nothing aside";
    // A 32-byte journal header, then one frame for the single page the UPDATE changed: a 24-byte
    // frame header and 4096 bytes of page.
    EXPECT_EQ(std::filesystem::file_size(file.string() + "-wal"), 32u + 24 + 4096) << "the journal left as it is";
}

}  // namespace
}  // namespace app
