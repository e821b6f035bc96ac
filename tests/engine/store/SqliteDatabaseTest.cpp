#include "engine/store/SqliteDatabase.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

namespace engine {
namespace {

using testing::TempDir;

int Count(SqliteDatabase& db) {
    SqliteStatement count = db.Prepare("SELECT count(*) FROM t");
    return count.Step() == SqliteStep::Row ? count.ColumnInt(0) : -1;
}

// The callers move a file aside only when it is damaged; a lock must never look like that.
TEST(SqliteDatabase, NotADatabaseAndALockGiveTheirOwnResultCodes) {
    TempDir dir;
    const auto text = dir.path() / "text.db";
    std::ofstream(text) << "this is not sqlite, just some text that is long enough to have a header";
    SqliteDatabase bad;
    EXPECT_FALSE(bad.Open(text, {.wal = true}));
    EXPECT_EQ(bad.lastError().code, SQLITE_NOTADB);
    EXPECT_TRUE(bad.lastError().IsNotADatabase());
    EXPECT_FALSE(bad.lastError().IsLocked());
    EXPECT_NE(bad.lastError().Text().find(text.string()), std::string::npos) << bad.lastError().Text();

    const auto file = dir.path() / "locked.db";
    SqliteDatabase holder, db;
    ASSERT_TRUE(holder.Open(file, {.wal = true}));
    ASSERT_TRUE(holder.Exec("CREATE TABLE t (v)"));
    SqliteTransaction held(holder);
    ASSERT_TRUE(held.began());
    ASSERT_TRUE(db.Open(file, {.wal = true}));
    SqliteTransaction blocked(db);
    EXPECT_FALSE(blocked.began());
    EXPECT_EQ(db.lastError().code, SQLITE_BUSY);
    EXPECT_TRUE(db.lastError().IsLocked());
    EXPECT_FALSE(db.lastError().IsNotADatabase());
    EXPECT_EQ(db.lastError().Text(), "'" + file.string() + "': BEGIN IMMEDIATE: database is locked");
}

TEST(SqliteDatabase, AFailedStatementInATransactionLeavesNothingApplied) {
    TempDir dir;
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(dir.path() / "t.db", {.wal = true, .synchronous = SqliteSync::Full}));
    ASSERT_TRUE(db.Exec("CREATE TABLE t (v TEXT UNIQUE)"));
    SqliteStatement insert = db.Prepare("INSERT INTO t (v) VALUES (?1)");
    {
        SqliteTransaction transaction(db);
        ASSERT_TRUE(transaction.began());
        EXPECT_TRUE(insert.Bind(1, "a").Run());
        EXPECT_FALSE(insert.Bind(1, "a").Run());
        EXPECT_EQ(db.lastError().code, SQLITE_CONSTRAINT);
        EXPECT_NE(db.lastError().message.find("UNIQUE"), std::string::npos) << db.lastError().message;
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Count(db), 0) << "the first insert went with the rollback";

    // A value bound to no parameter fails the step instead of storing NULL in its place.
    EXPECT_FALSE(insert.Bind(2, "b").Run());
    EXPECT_EQ(db.lastError().code, SQLITE_RANGE);
    EXPECT_TRUE(insert.Bind(1, "b").Run()) << "the next run starts clean";
    EXPECT_EQ(Count(db), 1);
}

// The viewers (--settings, --analytics-outbox) read a data folder without leaving a
// -wal or -shm in it, also under a folder name that means something in a URI.
TEST(SqliteDatabase, ReadOnlyOpenReadsAndLeavesNoJournalBehind) {
    TempDir dir;
    const auto folder = dir.path() / "a?b#c%20";
    std::filesystem::create_directories(folder);
    const auto file = folder / "t.db";
    {
        SqliteDatabase writer;
        ASSERT_TRUE(writer.Open(file, {.wal = true}));
        ASSERT_TRUE(writer.Exec("CREATE TABLE t (v); INSERT INTO t VALUES (1), (2)"));
    }
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    {
        SqliteDatabase reader;
        ASSERT_TRUE(reader.Open(file, {.readOnly = true}));
        EXPECT_EQ(Count(reader), 2);
        EXPECT_FALSE(reader.Exec("INSERT INTO t VALUES (3)"));
    }
    for (const char* suffix : {"-wal", "-shm"}) EXPECT_FALSE(std::filesystem::exists(file.string() + suffix)) << suffix;
}

// A process that ends without closing its connections merges their journals first: the
// database file alone then holds every commit, even one made while a statement was
// left stepped half-way (a reader, which keeps a journal from being emptied).
TEST(SqliteDatabase, CheckpointLeavesEveryCommitInTheFileItself) {
    TempDir dir;
    SqliteDatabase a, b;
    ASSERT_TRUE(a.Open(dir.path() / "a.db", {.wal = true}));
    ASSERT_TRUE(b.Open(dir.path() / "b.db", {.wal = true}));
    for (SqliteDatabase* db : {&a, &b}) ASSERT_TRUE(db->Exec("CREATE TABLE t (v); INSERT INTO t VALUES (1), (2)"));
    SqliteStatement reading = a.Prepare("SELECT v FROM t");
    ASSERT_EQ(reading.Step(), SqliteStep::Row);
    ASSERT_TRUE(a.Exec("INSERT INTO t VALUES (3)"));

    EXPECT_TRUE(a.MergeJournal());
    EXPECT_TRUE(b.MergeJournal());
    for (const char* name : {"a.db", "b.db"}) {
        SCOPED_TRACE(name);
        const auto file = dir.path() / name;
        EXPECT_EQ(std::filesystem::file_size(file.string() + "-wal"), 0u) << "nothing is left in the journal";
        const auto alone = dir.path() / "alone" / name;
        std::filesystem::create_directories(alone.parent_path());
        std::filesystem::copy_file(file, alone);
        SqliteDatabase copy;
        ASSERT_TRUE(copy.Open(alone, {.readOnly = true}));
        EXPECT_EQ(Count(copy), name == std::string("a.db") ? 3 : 2);
    }
    EXPECT_TRUE(a.Exec("INSERT INTO t VALUES (4)")) << "the connection stays usable";
    EXPECT_EQ(Count(a), 4);
}

}  // namespace
}  // namespace engine
