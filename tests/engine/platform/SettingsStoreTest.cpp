/*
 * Checks that settings live in memory and reach the SQLite file settings.db on Save, or when a
 * store with unsaved changes is destroyed. Most tests therefore write with one store, let it go
 * and read with a second one on the same folder. RunSql works on the file behind the store's back,
 * to prepare bad content. A file that is not a settings store is moved aside, while a single bad
 * entry is just skipped.
 */
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <limits>

namespace engine {
namespace {

using testing::TempDir;

// Opens the file, creating it if needed, and runs one or more statements. It returns void because
// ASSERT_EQ leaves the function with a plain return. The connection is closed at the end, so no
// lock is left for the store to run into.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // error stays null on success, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Directory order is unspecified, so callers rely on the number of matches and not on their order.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

TEST(SettingsStore, ValuesSurviveReopenWithTheirTypes) {
    TempDir dir;
    // Would end the string and the statement if it were pasted into SQL. It serves as both key and
    // value, so both have to be passed as data.
    const std::string hostile = "x'); DROP TABLE settings; --\"";
    {
        SettingsStore store(dir.path());
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("ratio", -0.1f);
        store.SetString("empty", "");
        store.SetString("name", "Овца 🐑");
        store.SetString(hostile, hostile);
        ASSERT_TRUE(store.Save());
    }
    SettingsStore reopened(dir.path());
    // Six, because the empty string counts as a stored entry.
    EXPECT_EQ(reopened.Entries().size(), 6u);
    EXPECT_EQ(reopened.GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
    // -0.1 has no exact binary form, so plain equality demands that the very same float comes
    // back.
    EXPECT_EQ(reopened.GetFloat("ratio", 0.0f), -0.1f);
    EXPECT_TRUE(reopened.HasKey("empty"));
    // A stored empty string is a value of its own and does not fall back to the default.
    EXPECT_EQ(reopened.GetString("empty", "def"), "");
    EXPECT_EQ(reopened.GetString("name", ""), "Овца 🐑");
    EXPECT_EQ(reopened.GetString(hostile, ""), hostile);
    // A typed read of another type, like an absent key, gives the default.
    EXPECT_EQ(reopened.GetInt("ratio", 7), 7);
    EXPECT_EQ(reopened.GetString("max", "def"), "def");
    EXPECT_EQ(reopened.GetFloat("absent", 2.5f), 2.5f);
}

TEST(SettingsStore, DeletedKeysStayDeletedAndUnsavedChangesAreSavedAtTheEnd) {
    TempDir dir;
    {
        SettingsStore store(dir.path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("a");
        // This change and the deletion before it are left unsaved on purpose: the end of the block
        // has to write both.
        store.SetInt("c", 3);
    }
    {
        SettingsStore store(dir.path());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b", 0), 2);
        EXPECT_EQ(store.GetInt("c", 0), 3);
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(SettingsStore(dir.path()).Entries().empty());
}

TEST(SettingsStore, WithoutFolderKeepsNoFile) {
    SettingsStore store(std::filesystem::path{});
    store.SetInt("a", 1);
    // With no folder there is nothing to write, and that counts as success.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("a", 0), 1);
    EXPECT_TRUE(store.FilePath().empty());
}

TEST(SettingsStore, CreatesMissingFolders) {
    TempDir dir;
    const auto folder = dir.path() / "a" / "b";
    // The temporary store is destroyed at the end of the statement, which saves the value and
    // creates both folder levels.
    SettingsStore(folder).SetInt("a", 1);
    EXPECT_EQ(SettingsStore(folder).GetInt("a", 0), 1);
}

// Describes one bad file. Just one of sql and bytes is set, and the test picks the way to build
// the file by checking sql for null.
struct BadFileCase {
    const char* name;
    const char* sql;       ///< builds the file as a database; null: `bytes` instead
    const char* bytes;
};

class SettingsStoreBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(SettingsStoreBadFile, IsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    if (GetParam().sql) {
        RunSql(file, GetParam().sql);
    } else {
        std::ofstream(file, std::ios::binary) << GetParam().bytes;
    }
    // Measured before a store touches the file, to compare with the copy moved aside.
    const auto original = std::filesystem::file_size(file);
    ScopedLogCapture log;
    {
        SettingsStore store(dir.path());
        EXPECT_TRUE(log.Contains("is not a settings store", LogLevel::Warning));
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("current_level", 4);
        EXPECT_TRUE(store.Save());
    }
    const auto aside = FilesStartingWith(dir.path(), "settings.db.corrupt-");
    // Stops here if the count is wrong, because aside[0] is read next.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside[0]), original);
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("current_level", 0), 4);
}

// The cases go from no database to nearly right ones: plain text, 15 bytes of SQLite's 16-byte
// signature, a valid database with another table, a settings table with other column names, and
// one with another user_version. The last argument turns each case's name into the test's suffix,
// so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreBadFile,
    ::testing::Values(
        BadFileCase{"Text", nullptr, "current_level=3\nthis is not a database at all, just some text\n"},
        BadFileCase{"TruncatedHeader", nullptr, "SQLite format 3"},
        BadFileCase{"OtherTables", "CREATE TABLE scores (name TEXT, points INTEGER)", nullptr},
        BadFileCase{"WrongColumns",
                    "CREATE TABLE settings (name TEXT, value); PRAGMA user_version = 1", nullptr},
        BadFileCase{"OtherVersion",
                    "CREATE TABLE settings (key TEXT, type TEXT, value); PRAGMA user_version = 9", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStore, EntryThatDoesNotFitItsTypeIsIgnoredAndTheRestLoads) {
    TempDir dir;
    // Saved as the temporary goes away, which creates the table that the INSERT statements need.
    SettingsStore(dir.path()).SetInt("coins", 5);
    // Both rows claim to be int, but 'three' is not a number and 4294967296 is 2^32, above the
    // 32-bit maximum of 2147483647.
    RunSql(dir.path() / "settings.db",
           "INSERT INTO settings VALUES ('current_level', 'int', 'three');"
           "INSERT INTO settings VALUES ('big', 'int', 4294967296);");
    ScopedLogCapture log;
    SettingsStore store(dir.path());
    EXPECT_TRUE(log.Contains("key 'current_level'", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("key 'big'", LogLevel::Warning));
    EXPECT_EQ(store.GetInt("coins", 0), 5);
    EXPECT_FALSE(store.HasKey("current_level"));
    // Bad entries do not make the file a bad store, so nothing is moved aside.
    EXPECT_TRUE(FilesStartingWith(dir.path(), "settings.db.corrupt-").empty());
}

TEST(SettingsStore, FailedSaveKeepsValuesAndTheNextSaveRetries) {
    TempDir dir;
    SettingsStore store(dir.path());
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());

    // Another connection holding the write lock makes the save fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "settings.db").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait until its first write and
    // block nothing yet.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("coins", 2);
    {
        ScopedLogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains("values kept in memory", LogLevel::Error));
    }
    EXPECT_EQ(store.GetInt("coins", 0), 2);
    // The change stays marked as unsaved, so the next Save writes it without another SetInt.
    EXPECT_TRUE(store.HasUnsavedChanges());
    // Ends the transaction and with it the lock, so the retry below can write.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("coins", 0), 2);
}

TEST(SettingsStore, FolderThatCannotBeMadeIsRetriedOnSave) {
    TempDir dir;
    // A regular file takes the folder's name, so the folder cannot be created. The constructor
    // logs this, and the store goes on in memory.
    const auto blocker = dir.path() / "data";
    std::ofstream(blocker) << "a file where the folder should be";
    ScopedLogCapture log;
    SettingsStore store(blocker);
    EXPECT_TRUE(log.Contains("cannot create folder", LogLevel::Error));
    store.SetInt("coins", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("coins", 0), 3);

    std::filesystem::remove(blocker);
    // The same store tries to create the folder again on Save, so it recovers without being
    // reopened.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(blocker).GetInt("coins", 0), 3);
}

TEST(SettingsStore, RuntimeServiceUsesTheDataFolder) {
    testing::TestRuntime rt;
    auto& store = rt.runtime().Service<SettingsStore>();
    EXPECT_EQ(store.FilePath(), rt.dataDir() / "settings.db");
    store.SetInt("coins", 9);
    // Needed before the check below, since the runtime's store is still alive and its destructor
    // has not saved anything yet.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(rt.dataDir()).GetInt("coins", 0), 9);
}

}  // namespace
}  // namespace engine
