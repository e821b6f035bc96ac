/*
 * Builds real SQLite databases whose write-ahead log still holds commits, harms the log or the
 * database in a chosen way, and checks what DamagedJournal and PrepareDatabaseFiles make of it.
 * The parameterised test asks DamagedJournal twice, first with the -shm index in place and then
 * with it removed, since the index can show that commits are missing from the log's end. The two
 * plain tests run PrepareDatabaseFiles and look at the directory afterwards: a damaged log is
 * copied beside the original, while a directory standing where a file belongs is moved away.
 */
#include "engine/store/SqliteJournal.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

namespace engine {
namespace {

using testing::TempDir;

constexpr std::size_t kPage = 4096;
// A frame is a 24-byte header and one page, 4120 bytes in all, so frame i (from 0) starts at 32 +
// i * 4120; the third starts at byte 8272.
constexpr std::size_t kFrame = 24 + kPage;
constexpr std::size_t kFirstFrame = 32;

// A database whose journal holds `commits` commits of one page each, left behind as a
// killed writer leaves it (no checkpoint on closing).
void MakeJournal(const std::filesystem::path& file, int commits) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The truncating checkpoint moves the setup's pages into the database and empties the log, so
    // the frames counted later come from the updates alone.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; CREATE TABLE t (v); INSERT INTO t VALUES (0);"
                           "PRAGMA wal_checkpoint(TRUNCATE);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closing the last connection would otherwise checkpoint and delete the log, leaving nothing
    // to damage.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Outside an explicit transaction each UPDATE is a commit of its own, which gives one frame
    // per round.
    for (int i = 1; i <= commits; ++i)
        ASSERT_EQ(sqlite3_exec(db, ("UPDATE t SET v = " + std::to_string(i)).c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
    sqlite3_close(db);
}

void Overwrite(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing content; out alone would truncate
    // the file and lose the bytes around the patch.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct JournalCase {
    const char* name;
    std::function<void(const std::filesystem::path& wal)> damage;
    bool damaged;  ///< commits are lost that SQLite would pass over in silence
    /// Told without the index (-shm) too: a log cut at a frame's end, with no index to
    /// count its commits, cannot be told from one a killed writer left.
    bool damagedWithoutIndex;
};

class SqliteJournalDamage : public ::testing::TestWithParam<JournalCase> {};

TEST_P(SqliteJournalDamage, IsToldFromWhatAKilledWriterLeaves) {
    TempDir dir;
    const auto file = dir.path() / "t.db";
    MakeJournal(file, 3);
    const std::filesystem::path wal = file.string() + "-wal";
    // 32 + 3 * 4120 = 12392 bytes. The offsets in the cases rely on this layout, so another page
    // size or an extra frame would make them hit the wrong place.
    ASSERT_EQ(std::filesystem::file_size(wal), kFirstFrame + 3 * kFrame) << "one frame per commit";
    GetParam().damage(wal);
    EXPECT_EQ(!DamagedJournal(file).empty(), GetParam().damaged) << DamagedJournal(file);
    // The index has to go after the first check, because the same damaged log is judged again
    // without it.
    std::filesystem::remove(file.string() + "-shm");
    EXPECT_EQ(!DamagedJournal(file).empty(), GetParam().damagedWithoutIndex) << DamagedJournal(file);
}

// CutInLastCommit keeps 8372 bytes, two whole frames and 100 bytes of the third; CutToHalf keeps
// 6196, one whole frame and part of the second. Without the index both look like an unfinished
// last write, hence the final false. BadMiddleFrame harms the second frame while a whole third one
// follows, so it must be told either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteJournalDamage,
    ::testing::Values(
        JournalCase{"Whole", [](const auto&) {}, false, false},
        JournalCase{"Empty", [](const auto& wal) { std::filesystem::resize_file(wal, 0); }, true, false},
        JournalCase{"TornSaveAfterCommits",
                    [](const auto& wal) {
                        // Half a frame after three whole ones loses no commit, so this must not
                        // count as damage.
                        std::ofstream(wal, std::ios::binary | std::ios::app) << std::string(kFrame / 2, '\x5a');
                    },
                    false, false},
        JournalCase{"CutInLastCommit",
                    [](const auto& wal) { std::filesystem::resize_file(wal, kFirstFrame + 2 * kFrame + 100); }, true,
                    false},
        JournalCase{"CutToHalf",
                    [](const auto& wal) { std::filesystem::resize_file(wal, (kFirstFrame + 3 * kFrame) / 2); }, true,
                    false},
        JournalCase{"BadLastCommit",
                    [](const auto& wal) { Overwrite(wal, kFirstFrame + 2 * kFrame + 24 + 2000, "garbage"); }, true,
                    false},
        JournalCase{"BadHeader", [](const auto& wal) { Overwrite(wal, 0, "garbage"); }, true, true},
        JournalCase{"BadHeaderChecksum", [](const auto& wal) { Overwrite(wal, 12, "\x7f"); }, true, true},
        JournalCase{"Zeroed", [](const auto& wal) { Overwrite(wal, 0, std::string(kFirstFrame + 3 * kFrame, '\0')); },
                    true, true},
        JournalCase{"HeaderOnlyZeroed",
                    [](const auto& wal) {
                        // Shrinking to nothing and growing again fills the 32 header bytes with
                        // zeros and leaves no frames.
                        std::filesystem::resize_file(wal, 0);
                        std::filesystem::resize_file(wal, kFirstFrame);
                    },
                    true, false},
        JournalCase{"BadMiddleFrame",
                    [](const auto& wal) { Overwrite(wal, kFirstFrame + kFrame + 24 + 2000, "garbage"); }, true, true},
        JournalCase{"BadFirstFrameHeader", [](const auto& wal) { Overwrite(wal, kFirstFrame, "\x7f\x7f"); }, true,
                    true},
        JournalCase{"DatabaseEmptied",
                    [](const auto& wal) {
                        // Cuts the four characters of "-wal" off to reach the database itself; the
                        // log stays whole here.
                        const std::string db = wal.string();
                        std::filesystem::resize_file(db.substr(0, db.size() - 4), 0);
                    },
                    true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteJournal, DamagedJournalIsCopiedAsideWithItsDatabase) {
    TempDir dir;
    const auto file = dir.path() / "t.db";
    MakeJournal(file, 2);
    const std::filesystem::path wal = file.string() + "-wal";
    Overwrite(wal, 0, "garbage");
    // The patch lies inside the file and does not change its length, so this is also the size the
    // copy must have.
    const auto size = std::filesystem::file_size(wal);
    const std::vector<std::string> notices = PrepareDatabaseFiles(file);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("'" + wal.string() + "' is damaged (no journal header)"), std::string::npos)
        << notices[0];
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // The originals, such as t.db-wal, do not match this prefix and are skipped.
        if (!name.starts_with("t.db.corrupt-")) continue;
        ++copies;
        if (name.ends_with("-wal")) EXPECT_EQ(entry.file_size(), size);
        else
            EXPECT_EQ(entry.file_size(), std::filesystem::file_size(file));
    }
    // The database and its log; a copy of the index would make three and fail.
    EXPECT_EQ(copies, 2);
    EXPECT_TRUE(std::filesystem::exists(wal)) << "copied, not moved: SQLite reads what it can of it";
}

TEST(SqliteJournal, DirectoryInPlaceOfAFileIsMovedAside) {
    TempDir dir;
    const auto file = dir.path() / "t.db";
    // The inner directory makes each one non-empty, so a plain remove could not clear it.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::create_directories(file.string() + suffix + "/inner");
    const std::vector<std::string> notices = PrepareDatabaseFiles(file);
    ASSERT_EQ(notices.size(), 3u);
    // The notices are expected in the order database, log, index, so the second one concerns the
    // log.
    EXPECT_NE(notices[1].find("'" + file.string() + "-wal' is not a file; moved it to"), std::string::npos)
        << notices[1];
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_FALSE(std::filesystem::exists(file.string() + suffix));
    EXPECT_TRUE(PrepareDatabaseFiles(file).empty()) << "nothing more to do";
}

}  // namespace
}  // namespace engine
