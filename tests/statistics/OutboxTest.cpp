#include "engine/core/Log.h"
#include "engine/store/SqliteDatabase.h"
#include "statistics/AnalyticsOutbox.h"
#include "tests/statistics/AnalyticsTestSupport.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace statistics {
namespace {

using engine::testing::TempDir;

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("analytics.db.corrupt-")) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

int WarningsContaining(const engine::ScopedLogCapture& log, const std::string& text) {
    int n = 0;
    for (const engine::LogLine& line : log.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> Names(AnalyticsOutbox& outbox, const char* service) {
    std::vector<OutboxEvent> events;
    outbox.Oldest(service, 1000, events);
    std::vector<std::string> names;
    names.reserve(events.size());
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

TEST(Outbox, CapDropsTheOldestOfThatServiceAndLogsOnceAMinute) {
    TempDir dir;
    testing::FakeClock clock;
    AnalyticsOutbox outbox(dir.path() / AnalyticsOutbox::kFileName, 3, clock);
    engine::ScopedLogCapture log;
    for (int i = 1; i <= 50; ++i) EXPECT_FALSE(outbox.Add("AppMetrica", "e" + std::to_string(i), "{}", i).empty());
    outbox.Add("AppsFlyer", "visit", "{}", 9);
    EXPECT_EQ(Names(outbox, "AppMetrica"), (std::vector<std::string>{"e48", "e49", "e50"}));
    EXPECT_EQ(Names(outbox, "AppsFlyer"), (std::vector<std::string>{"visit"}));
    EXPECT_EQ(outbox.Count("AppMetrica"), 3);
    EXPECT_EQ(WarningsContaining(log, "is full"), 1) << "one line, not one per event";
    EXPECT_TRUE(log.Contains("(1 dropped so far)", engine::LogLevel::Warning));
    clock.Advance(AnalyticsOutbox::kFullLogIntervalSeconds);
    outbox.Add("AppMetrica", "later", "{}", 99);
    EXPECT_EQ(WarningsContaining(log, "is full"), 2);
    EXPECT_TRUE(log.Contains("(48 dropped so far)", engine::LogLevel::Warning));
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

struct NotOursCase {
    const char* name;
    std::string bytes;  ///< the file as plain bytes; empty: `sql` builds it as a database
    const char* sql;
    /// Files moved aside each time: a database's own connection folds a leftover -wal
    /// into it (and deletes it) on closing, so only the text keeps all three.
    std::size_t moved;
};

class OutboxNotOurs : public ::testing::TestWithParam<NotOursCase> {};

// Moved aside with its journal, under a name of its own each time, so a second bad file
// does not overwrite the first one kept for inspection.
TEST_P(OutboxNotOurs, IsMovedAsideWithItsJournalUnderAUniqueName) {
    TempDir dir;
    const auto path = dir.path() / AnalyticsOutbox::kFileName;
    for (int round = 1; round <= 2; ++round) {
        if (!GetParam().bytes.empty()) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << GetParam().bytes;
        } else {
            std::filesystem::remove(path);
            engine::SqliteDatabase other;
            ASSERT_TRUE(other.Open(path, {}));
            ASSERT_TRUE(other.Exec(GetParam().sql));
        }
        if (GetParam().moved == 3) {
            std::ofstream(path.string() + "-wal") << "a journal of the bad file";
            std::ofstream(path.string() + "-shm") << "its index";
        }
        engine::ScopedLogCapture log;
        AnalyticsOutbox outbox(path);
        EXPECT_TRUE(log.Contains("moved it to", engine::LogLevel::Warning));
        EXPECT_FALSE(outbox.waitingForFile());
        EXPECT_FALSE(outbox.Add("AppMetrica", "after", "{}", 1).empty());
        EXPECT_EQ(outbox.Count("AppMetrica"), 1);
        const auto aside = MovedAside(dir.path());
        ASSERT_EQ(aside.size(), GetParam().moved * round) << "each round under a new name";
        if (GetParam().moved == 3) {
            for (const char* suffix : {"-wal", "-shm"})
                EXPECT_EQ(std::count(aside.begin(), aside.end(), std::filesystem::path(aside[0].string() + suffix)), 1)
                    << suffix;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutboxNotOurs,
                         // A text of a page or more: SQLite deletes the -wal of a database shorter than one page.
                         ::testing::Values(NotOursCase{"Text", std::string(5000, 'x'), nullptr, 3},
                                           NotOursCase{"OtherColumns", "",
                                                       "CREATE TABLE events (name TEXT, payload BLOB)", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Damage inside the file, past its header: the queue's pages are only read when events
// go out, so it is looked for on opening, not found by a lost upload later.
TEST(Outbox, DamagedPageIsFoundOnOpeningAndTheFileMovedAside) {
    TempDir dir;
    const auto path = dir.path() / AnalyticsOutbox::kFileName;
    {
        AnalyticsOutbox outbox(path);
        for (int i = 0; i < 20; ++i) outbox.Add("AppMetrica", "queued", std::string(300, 'x'), i);
    }
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(4096);  // the second page: the events table's
        file << std::string(4096, '\x01');
    }
    engine::ScopedLogCapture log;
    AnalyticsOutbox outbox(path);
    EXPECT_TRUE(log.Contains("moved it to", engine::LogLevel::Warning));
    EXPECT_EQ(MovedAside(dir.path()).size(), 1u);
    EXPECT_FALSE(outbox.Add("AppMetrica", "after", "{}", 1).empty());
}

// An outbox at `path` holding one queued event, locked by `other` (as another process
// would hold it) until `other` rolls back.
void LockWithOneQueued(const std::filesystem::path& path, engine::SqliteDatabase& other) {
    AnalyticsOutbox(path).Add("AppMetrica", "queued", "{}", 1);
    ASSERT_TRUE(other.Open(path, {}));
    // Rollback journal: an exclusive lock there keeps readers out too.
    ASSERT_TRUE(other.Exec("PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE"));
}

// A lock says nothing about the file: its queued events must stay where the next run
// finds them, and the events of this run join them once the lock is gone.
TEST(Outbox, LockedFileIsKeptAndTriedAgainWithThisRunsEvents) {
    TempDir dir;
    const auto path = dir.path() / AnalyticsOutbox::kFileName;
    engine::SqliteDatabase other;
    LockWithOneQueued(path, other);
    engine::ScopedLogCapture log;
    AnalyticsOutbox locked(path);
    EXPECT_TRUE(log.Contains("database is locked", engine::LogLevel::Error));
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    EXPECT_TRUE(locked.waitingForFile());
    EXPECT_FALSE(locked.Add("AppMetrica", "meanwhile", "{}", 2).empty());
    EXPECT_FALSE(locked.RetryFile()) << "still locked";
    EXPECT_EQ(Names(locked, "AppMetrica"), (std::vector<std::string>{"meanwhile"})) << "kept through the retry";

    ASSERT_TRUE(other.Exec("ROLLBACK"));
    other.Close();
    EXPECT_TRUE(locked.RetryFile());
    EXPECT_FALSE(locked.waitingForFile());
    locked.Add("AppMetrica", "after", "{}", 3);
    EXPECT_EQ(Names(locked, "AppMetrica"), (std::vector<std::string>{"queued", "meanwhile", "after"}));
    AnalyticsOutbox reopened(path);
    EXPECT_EQ(Names(reopened, "AppMetrica"), (std::vector<std::string>{"queued", "meanwhile", "after"}));
}

// Events held in memory that the file never takes are counted as the outbox ends.
TEST(Outbox, EventsNeverSavedAreCountedAtTheEnd) {
    TempDir dir;
    const auto path = dir.path() / AnalyticsOutbox::kFileName;
    engine::SqliteDatabase other;
    LockWithOneQueued(path, other);
    engine::ScopedLogCapture log;
    {
        AnalyticsOutbox locked(path);
        for (int i = 0; i < 3; ++i) locked.Add("AppMetrica", "meanwhile", "{}", 2);
        locked.Add("AppsFlyer", "meanwhile", "{}", 2);
        locked.Leave();
    }
    int told = 0;
    for (const engine::LogLine& line : log.Lines())
        told += line.text.find("4 events of this run could not be saved to '" + path.string()) != std::string::npos;
    EXPECT_EQ(told, 1) << "told once, by Leave, not again as the outbox goes";
    ASSERT_TRUE(other.Exec("ROLLBACK"));
    other.Close();
    AnalyticsOutbox reopened(path);
    EXPECT_EQ(Names(reopened, "AppMetrica"), (std::vector<std::string>{"queued"})) << "what the file held stays";
}

TEST(Outbox, LeavingWithEverythingSavedSaysNothing) {
    TempDir dir;
    engine::ScopedLogCapture log;
    {
        AnalyticsOutbox outbox(dir.path() / AnalyticsOutbox::kFileName);
        outbox.Add("AppMetrica", "queued", "{}", 1);
        outbox.Leave();
    }
    AnalyticsOutbox memory({});
    memory.Add("AppMetrica", "queued", "{}", 1);
    memory.Leave();
    EXPECT_TRUE(log.Lines().empty());
}

// Parameters are flat values: nesting is refused as an event is queued, and a row that
// holds it (damaged, or written by another program) is dropped as it is read back.
// 50,000 levels deep overflowed the JSON printer's stack.
TEST(Outbox, NestedParametersAreRefusedAndDropped) {
    TempDir dir;
    const auto path = dir.path() / AnalyticsOutbox::kFileName;
    std::string nested;
    for (int i = 0; i < 50000; ++i) nested += R"({"a":)";
    nested += "1" + std::string(50000, '}');
    {
        AnalyticsOutbox outbox(path);
        engine::ScopedLogCapture log;
        for (const std::string& params : {nested, std::string(R"({"a":{"b":1}})"), std::string(R"({"a":[1]})"),
                                          std::string("[1]"), std::string("not json")})
            EXPECT_TRUE(outbox.Add("AppMetrica", "bad", params, 1).empty()) << params.substr(0, 20);
        EXPECT_TRUE(
            log.Contains("refused: its parameters are not a JSON object of plain values", engine::LogLevel::Error));
        EXPECT_FALSE(outbox.Add("AppMetrica", "flat", R"({"a":1,"b":"x","c":true,"d":null,"e":1.5})", 1).empty());
    }
    engine::SqliteDatabase other;
    ASSERT_TRUE(other.Open(path, {.wal = true}));
    engine::SqliteStatement insert = other.Prepare(
        "INSERT INTO events(id, service, name, params, time) VALUES ('deep', 'AppMetrica', 'deep', ?1, 2)");
    ASSERT_TRUE(insert.Bind(1, nested).Run());

    engine::ScopedLogCapture log;
    AnalyticsOutbox outbox(path);
    EXPECT_EQ(outbox.Count("AppMetrica"), 2);
    EXPECT_EQ(Names(outbox, "AppMetrica"), (std::vector<std::string>{"flat"}));
    EXPECT_EQ(WarningsContaining(log, "1 queued AppMetrica events have parameters that are not a JSON object"), 1);
    EXPECT_EQ(outbox.Count("AppMetrica"), 1);
}

// A queue that comes and goes keeps its journal small: SQLite's default lets it reach
// 4 MB and never gives the space back, which on a small disk is the disk.
TEST(Outbox, JournalStaysBounded) {
    TempDir dir;
    const auto path = dir.path() / AnalyticsOutbox::kFileName;
    AnalyticsOutbox outbox(path, 1000);
    const std::string params = R"({"padding":")" + std::string(200, 'x') + R"("})";
    std::uintmax_t largest = 0;
    for (int i = 0; i < 1500; ++i) {
        outbox.Add("AppMetrica", "e", params, i);
        if (i % 100 == 0) largest = std::max(largest, std::filesystem::file_size(path.string() + "-wal"));
    }
    EXPECT_LE(largest, 2u * 256 * 1024) << "the journal of 1,500 reports";
}

// A full disk once the file is open: events wait in memory with one error line, not one
// line and one lost event per report, and join the file when it takes writes again.
TEST(Outbox, FullDiskKeepsEventsInMemoryUntilTheFileTakesThemAgain) {
    TempDir dir;
    const auto path = dir.path() / AnalyticsOutbox::kFileName;
    engine::testing::ScopedFaultVfs full("analytics.db-wal", engine::testing::ScopedFaultVfs::Fault::DiskFull, false);
    AnalyticsOutbox outbox(path);
    outbox.Add("AppMetrica", "before", "{}", 1);
    full.Set(true);
    engine::ScopedLogCapture log;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(outbox.Add("AppMetrica", "full", "{}", 2).empty());
    EXPECT_TRUE(outbox.waitingForFile());
    EXPECT_TRUE(log.Contains("database or disk is full", engine::LogLevel::Error));
    EXPECT_LE(log.Lines().size(), 2u) << "told once, not per event";
    EXPECT_FALSE(outbox.RetryFile()) << "still full";
    EXPECT_LE(log.Lines().size(), 2u) << "a retry of the same fault is not told again";
    full.Set(false);
    EXPECT_TRUE(outbox.RetryFile());
    EXPECT_EQ(Names(outbox, "AppMetrica"),
              (std::vector<std::string>{"before", "full", "full", "full", "full", "full"}));
}

}  // namespace
}  // namespace statistics
