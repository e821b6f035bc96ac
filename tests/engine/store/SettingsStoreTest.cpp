/*
 * Checks that typed settings persist in a SQLite file named settings.db, and how the store behaves
 * when that file, its write-ahead journal, its folder or the disk fails it. The tests work from
 * outside: they write through one SettingsStore, then damage, lock or block its files with raw
 * SQLite calls, file operations or a fault VFS, and read the result back, often through a second
 * store on the same folder. Object lifetime sets the order: ending a store's scope saves and
 * closes it, and a log capture has to exist before the call whose messages it checks.
 */
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <limits>

namespace engine {
namespace {

using testing::TempDir;

// Runs SQL over its own connection, past the store, so a test can build files the store would not
// write itself. Opening creates a missing file, and one call may hold several statements split by
// semicolons. A failed ASSERT leaves only this helper; the calling test carries on.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it is released with sqlite3_free, which accepts the null
    // left by a successful run.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Looks at the folder's direct entries only. The order of the result is unspecified, so callers
// check the count before they index into it.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

// The limits of int32 catch narrowing, the non-ASCII name catches encoding loss, and the key with
// quotes and SQL in it would break any statement built by joining strings. The inner scope closes
// the first store, so the values read afterwards come from the file and not from memory.
TEST(SettingsStore, ValuesSurviveReopenWithTheirTypes) {
    TempDir dir;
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
    EXPECT_EQ(reopened.Entries().size(), 6u);
    EXPECT_EQ(reopened.GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
    // An exact comparison on purpose: -0.1f has no exact binary form, so a save through a
    // shortened decimal could return a neighbouring float.
    EXPECT_EQ(reopened.GetFloat("ratio", 0.0f), -0.1f);
    // A stored empty string must differ from an absent key, which is why the next read passes a
    // default that is not empty.
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("empty", "def"), "");
    EXPECT_EQ(reopened.GetString("name", ""), "Овца 🐑");
    EXPECT_EQ(reopened.GetString(hostile, ""), hostile);
    // A typed read of another type, like an absent key, gives the default.
    EXPECT_EQ(reopened.GetInt("ratio", 7), 7);
    EXPECT_EQ(reopened.GetString("max", "def"), "def");
    EXPECT_EQ(reopened.GetFloat("absent", 2.5f), 2.5f);
}

// Both changes made after the first Save, the removal of 'a' and the new 'c', reach the file only
// because the store's destructor writes what is pending.
TEST(SettingsStore, DeletedKeysStayDeletedAndUnsavedChangesAreSavedAtTheEnd) {
    TempDir dir;
    {
        SettingsStore store(dir.path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("a");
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

// An empty path means memory only: Save still reports success, so callers need no special case for
// a store without a file.
TEST(SettingsStore, WithoutFolderKeepsNoFile) {
    SettingsStore store(std::filesystem::path{});
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("a", 0), 1);
    EXPECT_TRUE(store.FilePath().empty());
}

TEST(SettingsStore, CreatesMissingFolders) {
    TempDir dir;
    const auto folder = dir.path() / "a" / "b";
    // The temporary store dies at the end of this statement, and its destructor creates both
    // folders and saves. The next line therefore opens a finished file.
    SettingsStore(folder).SetInt("a", 1);
    EXPECT_EQ(SettingsStore(folder).GetInt("a", 0), 1);
}

// One way for settings.db to be unusable. Exactly one of `sql` and `bytes` is set, and the test
// picks the builder by whether `sql` is null.
struct BadFileCase {
    const char* name;
    const char* sql;  ///< builds the file as a database; null: `bytes` instead
    const char* bytes;
};

class SettingsStoreBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(SettingsStoreBadFile, IsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    if (GetParam().sql) {
        RunSql(file, GetParam().sql);
    } else {
        // The temporary stream is closed at the end of the statement, so the size taken next
        // covers all the bytes.
        std::ofstream(file, std::ios::binary) << GetParam().bytes;
    }
    // Taken before the store runs: the file set aside must have this same size, which shows that
    // the old content was kept and not rewritten.
    const auto original = std::filesystem::file_size(file);
    // Has to precede the store, because the warning comes from its constructor.
    ScopedLogCapture log;
    {
        SettingsStore store(dir.path());
        EXPECT_TRUE(log.Contains("is not a settings store", LogLevel::Warning));
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("current_level", 4);
        EXPECT_TRUE(store.Save());
    }
    const auto aside = FilesStartingWith(dir.path(), "settings.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside[0]), original);
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("current_level", 0), 4);
}

// Text and TruncatedHeader are not databases at all: "SQLite format 3" is 15 bytes, while a real
// header starts with those and a zero byte, 16 in all. The other three are valid SQLite files
// turned down for their content: no settings table, a `name` column in place of `key`, or a
// user_version of 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreBadFile,
    ::testing::Values(
        BadFileCase{"Text", nullptr, "current_level=3\nthis is not a database at all, just some text\n"},
        BadFileCase{"TruncatedHeader", nullptr, "SQLite format 3"},
        BadFileCase{"OtherTables", "CREATE TABLE scores (name TEXT, points INTEGER)", nullptr},
        BadFileCase{"WrongColumns", "CREATE TABLE settings (name TEXT, value); PRAGMA user_version = 1", nullptr},
        BadFileCase{"OtherVersion", "CREATE TABLE settings (key TEXT, type TEXT, value); PRAGMA user_version = 9",
                    nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A bad row costs only itself, unlike a bad file: the good key still loads and nothing is moved
// aside. The value 4294967296 is 2^32, which does not fit an int32 and would turn into 0 if it
// were merely cut to 32 bits.
TEST(SettingsStore, EntryThatDoesNotFitItsTypeIsIgnoredAndTheRestLoads) {
    TempDir dir;
    SettingsStore(dir.path()).SetInt("coins", 5);
    RunSql(dir.path() / "settings.db",
           "INSERT INTO settings VALUES ('current_level', 'int', 'three');"
           "INSERT INTO settings VALUES ('big', 'int', 4294967296);");
    ScopedLogCapture log;
    SettingsStore store(dir.path());
    EXPECT_TRUE(log.Contains("key 'current_level'", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("key 'big'", LogLevel::Warning));
    EXPECT_EQ(store.GetInt("coins", 0), 5);
    EXPECT_FALSE(store.HasKey("current_level"));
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
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first write,
    // and the save below would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("coins", 2);
    {
        ScopedLogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains("values kept in memory", LogLevel::Error));
    }
    EXPECT_EQ(store.GetInt("coins", 0), 2);
    EXPECT_TRUE(store.HasUnsavedChanges());
    // Gives the lock back without changing anything, so the retry succeeds with the value still
    // held in memory.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("coins", 0), 2);
}

// A regular file sits at the folder's path, so creating the folder fails in the constructor. The
// store lives on in memory, and once the blocker is gone the same object's Save makes the folder
// and the file.
TEST(SettingsStore, FolderThatCannotBeMadeIsRetriedOnSave) {
    TempDir dir;
    const auto blocker = dir.path() / "data";
    std::ofstream(blocker) << "a file where the folder should be";
    ScopedLogCapture log;
    SettingsStore store(blocker);
    EXPECT_TRUE(log.Contains("cannot create folder", LogLevel::Error));
    store.SetInt("coins", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("coins", 0), 3);

    std::filesystem::remove(blocker);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(blocker).GetInt("coins", 0), 3);
}

// Level 1 saved in the file, then levels 2, 3 and 4 each committed to the journal and
// left there, as a game killed after its third save leaves them.
void LeaveLevelsInJournal(const std::filesystem::path& folder) {
    {
        SettingsStore store(folder);
        store.SetInt("current_level", 1);
        ASSERT_TRUE(store.Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "settings.db").c_str(), &db), SQLITE_OK);
    // The last connection to close normally merges the journal into the database and deletes it.
    // This switch, set before the close, keeps levels 2 to 4 in the journal while the main file
    // still says 1.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (int level = 2; level <= 4; ++level) {
        // Outside a transaction each statement commits by itself, so the loop leaves three
        // separate commits that can be damaged one by one.
        const std::string sql = "UPDATE settings SET value = " + std::to_string(level) + " WHERE key = 'current_level'";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
}

// Opening for both reading and writing keeps the rest of the file, where an output-only stream
// would truncate it. The file must already exist. The length is written explicitly, so zero bytes
// in `bytes` are written too.
void Overwrite(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool HasWarningOrError(const ScopedLogCapture& log) {
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Warning || line.level == LogLevel::Error) return true;
    return false;
}

// One kind of damage and its expected outcome. `damage` receives the journal's path and can reach
// the database through the parent folder. A `level` of 0 is the default passed to GetInt, meaning
// no value was left.
struct JournalCase {
    const char* name;
    std::function<void(const std::filesystem::path& wal)> damage;
    int level;    ///< what the store reads: the last commit before the damage
    bool warned;  ///< commits after the damage were lost, so it is told and copied aside
};

class SettingsStoreJournal : public ::testing::TestWithParam<JournalCase> {};

// SQLite drops the commits after a damaged frame, or all of them after a damaged
// header, without an error: the store says so and keeps a copy of what was there.
TEST_P(SettingsStoreJournal, DamageIsToldAndTheLastGoodCommitIsRead) {
    TempDir dir;
    LeaveLevelsInJournal(dir.path());
    const std::filesystem::path wal = dir.path() / "settings.db-wal";
    ASSERT_TRUE(std::filesystem::exists(wal));
    GetParam().damage(wal);
    {
        ScopedLogCapture log;
        SettingsStore store(dir.path());
        EXPECT_EQ(store.GetInt("current_level", 0), GetParam().level);
        // Compared with the flag, so an undamaged journal must also produce no such warning, and
        // the next line then expects no copies.
        EXPECT_EQ(log.Contains("'" + wal.string() + "' is damaged", LogLevel::Warning), GetParam().warned);
        EXPECT_EQ(FilesStartingWith(dir.path(), "settings.db.corrupt-").size(), GetParam().warned ? 2u : 0u);
        // Saving after the recovery shows that the store is writable again, and the second store
        // below must open the result without a new warning.
        store.SetInt("coins", 1);
        EXPECT_TRUE(store.Save());
    }
    ScopedLogCapture log;
    SettingsStore again(dir.path());
    EXPECT_FALSE(HasWarningOrError(log)) << "the next run is clean";
    EXPECT_EQ(again.GetInt("current_level", 0), GetParam().level);
    EXPECT_EQ(again.GetInt("coins", 0), 1);
}

// One 4 KiB page per commit: frame n (from 0) starts at 32 + n * (24 + 4096).
constexpr std::size_t kFrame = 24 + 4096;

// kFrame is 4120, so the whole journal is 32 + 3 * 4120 = 12392 bytes, with levels 2, 3 and 4 in
// frames 0, 1 and 2. CutInTheLastSave keeps 8372 bytes: two full frames and 100 bytes of the
// third, so level 3 is read. DamagedMiddle writes at 5176, inside frame 1's page; checksums build
// on the frames before, so frame 2 is lost as well and level 2 remains. Without a usable header no
// frame counts, which leaves the main file's level 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreJournal,
    ::testing::Values(
        JournalCase{"Whole", [](const auto&) {}, 4, false},
        JournalCase{"TornSaveAfterTheLast",
                    [](const auto& wal) {
                        // Half a frame, 2060 bytes, after the last commit: it never became a
                        // commit, so nothing is lost and no warning is due.
                        std::ofstream(wal, std::ios::binary | std::ios::app) << std::string(kFrame / 2, '\x5a');
                    },
                    4, false},
        JournalCase{"CutInTheLastSave",
                    [](const auto& wal) { std::filesystem::resize_file(wal, 32 + 2 * kFrame + 100); }, 3, true},
        JournalCase{"DatabaseEmptied",
                    [](const auto& wal) { std::filesystem::resize_file(wal.parent_path() / "settings.db", 0); }, 0,
                    true},
        JournalCase{"DamagedHeader", [](const auto& wal) { Overwrite(wal, 0, "garbage"); }, 1, true},
        JournalCase{"Zeroed",
                    [](const auto& wal) {
                        // The size is read first so that the zeros cover the whole journal and its
                        // length stays the same.
                        const auto size = std::filesystem::file_size(wal);
                        Overwrite(wal, 0, std::string(size, '\0'));
                    },
                    1, true},
        JournalCase{"DamagedMiddle", [](const auto& wal) { Overwrite(wal, 32 + kFrame + 24 + 1000, "garbage"); }, 2,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// Root ignores mode bits: the fault VFS makes the file read-only instead.
TEST(SettingsStore, ReadOnlyFileIsReadAndToldOnceThatNothingIsSaved) {
    TempDir dir;
    {
        SettingsStore store(dir.path());
        store.SetInt("current_level", 5);
        ASSERT_TRUE(store.Save());
    }
    // Declared outside the block, so the count after it also covers the constructor, both failed
    // saves and the destructor.
    ScopedLogCapture log;
    {
        // Created before the store and destroyed after it, so the fault holds for the store's
        // whole life, including its last attempt to save.
        testing::ScopedFaultVfs readOnly("settings.db", testing::ScopedFaultVfs::Fault::ReadOnly);
        SettingsStore store(dir.path());
        EXPECT_EQ(store.GetInt("current_level", 0), 5);
        EXPECT_TRUE(log.Contains("cannot be written", LogLevel::Warning));
        store.SetInt("current_level", 6);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.GetInt("current_level", 0), 6) << "kept in memory for this run";
    }
    EXPECT_EQ(log.Lines().size(), 1u) << "one warning, not one per save";
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("current_level", 0), 5);
}

// A real read-only folder, in a child that mode bits bind. The journal still holds the
// last saves, and the folder cannot take the index SQLite reads a journal through.
TEST(SettingsStore, ReadOnlyFolderStillReadsTheProgressOfItsJournal) {
    TempDir dir(testing::ChildTempRoot());
    const auto folder = dir.path() / "data";
    LeaveLevelsInJournal(folder);
    // Without its index file, SQLite would have to create a new one before reading the journal,
    // which the folder's permissions will prevent.
    std::filesystem::remove(folder / "settings.db-shm");
    testing::GiveToChildUser(dir.path());
    // Read and execute allow listing and opening, but no file can be created, renamed or removed
    // in the folder.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string skip;
    // The child reports its fault as text, with an empty string for success, because a failed
    // expectation inside another process would not reach this one.
    const std::string fault = testing::RunUnprivileged(
        dir.path(),
        [&]() -> std::string {
            ScopedLogCapture log;
            SettingsStore store(folder);
            // Level 4 exists only in the journal; reading the database file alone would give 1.
            if (store.GetInt("current_level", 0) != 4)
                return "level " + std::to_string(store.GetInt("current_level", 0));
            if (!log.Contains("'" + (folder / "settings.db").string() + "' cannot be written", LogLevel::Warning))
                return "no warning that nothing is saved";
            store.SetInt("current_level", 5);
            if (store.Save()) return "saved";
            if (log.Lines().size() != 1) return "more than one log line";
            if (std::filesystem::exists(folder / "settings.db-shm")) return "an index left in the folder";
            // A process may end without closing the store: what it read through leaves nothing behind.
            if (!std::filesystem::is_empty(dir.path() / "tmp")) return "a copy left in the temporary folder";
            return "";
        },
        skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(fault, "");
}

TEST(SettingsStore, FullDiskKeepsValuesAndTheNextSaveWritesThem) {
    TempDir dir;
    // Starts switched off, so the first save succeeds. The fault is aimed at the journal because
    // in WAL mode a commit is written there first.
    testing::ScopedFaultVfs full("settings.db-wal", testing::ScopedFaultVfs::Fault::DiskFull, false);
    SettingsStore store(dir.path());
    store.SetInt("current_level", 2);
    ASSERT_TRUE(store.Save());
    {
        full.Set(true);
        store.SetInt("current_level", 3);
        ScopedLogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains("database or disk is full", LogLevel::Error));
        EXPECT_TRUE(store.HasUnsavedChanges());
        full.Set(false);
    }
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("current_level", 0), 3);
}

// A disk that stays full fails every save: told once a minute, with the count, not a
// line a save.
TEST(SettingsStore, LastingSaveFailureIsToldOnceAMinute) {
    TempDir dir;
    testing::ScopedFaultVfs full("settings.db-wal", testing::ScopedFaultVfs::Fault::DiskFull, false);
    SettingsStore store(dir.path());
    full.Set(true);
    ScopedLogCapture log;
    for (int save = 0; save < 20; ++save) {
        // A new value each round keeps a change pending, so every Save has something to write and
        // must fail.
        store.SetInt("coins", save);
        EXPECT_FALSE(store.Save());
    }
    int lines = 0;
    // Adds 1 for each error line. The 20 failures follow one another quickly, so at most two lines
    // may appear.
    for (const LogLine& line : log.Lines()) lines += line.level == LogLevel::Error;
    EXPECT_LE(lines, 2) << "a save's failure and the reopening's, once each";
    full.Set(false);
    EXPECT_TRUE(store.Save());
}

// Each save is merged into the file: the journal a kill leaves holds no save to lose.
TEST(SettingsStore, SaveLeavesAnEmptyJournal) {
    TempDir dir;
    SettingsStore store(dir.path());
    for (int level = 1; level <= 3; ++level) {
        store.SetInt("current_level", level);
        ASSERT_TRUE(store.Save());
        // Measured while the store is still open, since closing the last connection normally
        // deletes the journal. file_size throws if the file is absent, so this also requires it to
        // exist.
        EXPECT_EQ(std::filesystem::file_size(dir.path() / "settings.db-wal"), 0u) << level;
    }
}

// The service must place its file in the runtime's own data folder; a separate store on that
// folder then proves the value is on disk while the service is still open.
TEST(SettingsStore, RuntimeServiceUsesTheDataFolder) {
    testing::TestRuntime rt;
    auto& store = SettingsStore::Of(rt.runtime());
    EXPECT_EQ(store.FilePath(), rt.dataDir() / "settings.db");
    store.SetInt("coins", 9);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(rt.dataDir()).GetInt("coins", 0), 9);
}

}  // namespace
}  // namespace engine
