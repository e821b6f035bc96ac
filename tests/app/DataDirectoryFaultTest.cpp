// Every file the game keeps in its data directory, damaged every way a disk or a person
// can: the game starts, says what it did (naming the file), keeps what can be kept (the
// stored level), and the next run is clean. Runs build/sheep headless.
#include "engine/core/ReadFile.h"
#include "engine/store/SettingsStore.h"
#include "engine/device/DeviceId.h"
#include "statistics/AnalyticsOutbox.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <fstream>
#include <regex>
#include <vector>

extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;

// Emptied: a database cut to 0 bytes beside its live journal (SQLite drops the journal).
enum class Fault { Truncated, Zeroed, CorruptHeader, CorruptMiddle, Directory, ReadOnly, Emptied };

constexpr const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::Truncated: return "Truncated";
        case Fault::Zeroed: return "Zeroed";
        case Fault::CorruptHeader: return "CorruptHeader";
        case Fault::CorruptMiddle: return "CorruptMiddle";
        case Fault::Directory: return "Directory";
        case Fault::ReadOnly: return "ReadOnly";
        case Fault::Emptied: return "Emptied";
    }
    return "";
}

struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Starts `argv` (a program and its arguments) with its output in `outDir`/out and /err.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& outDir) {
    const std::string out = (outDir / "out").string(), err = (outDir / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

GameRun Finish(pid_t pid, const fs::path& outDir) {
    GameRun run;
    if (pid > 0) waitpid(pid, &run.status, 0);
    run.out = *engine::ReadFile(outDir / "out");
    run.err = *engine::ReadFile(outDir / "err");
    return run;
}

std::vector<std::string> GameArgs(const fs::path& data,
                                  std::vector<std::string> mode = {"--headless", "--frames", "30"}) {
    std::vector<std::string> argv{SHEEP_RUN};
    argv.insert(argv.end(), mode.begin(), mode.end());
    argv.insert(argv.end(), {"--data-dir", data.string()});
    return argv;
}

// build/sheep headless for a few frames on `data`; its output goes through `outDir`.
GameRun RunGame(const fs::path& data, const fs::path& outDir) { return Finish(Spawn(GameArgs(data), outDir), outDir); }

int StoredLevel(const GameRun& run) {
    std::smatch match;
    static const std::regex level(R"("current_level":(-?\d+))");
    return std::regex_search(run.out, match, level) ? std::stoi(match[1]) : -1;
}

bool HasWarningOrError(const std::string& err) {
    return err.find("WARNING") != std::string::npos || err.find("ERROR") != std::string::npos;
}

// The data directory of a player on level 3 with two queued events and an
// installation config. With a `journal` of settings.db, the last two saves (levels 2,
// 3) still sit in its -wal; of analytics.db, the queued events: as a killed game leaves them.
void MakeDataDirectory(const fs::path& data, const std::string& journal) {
    {
        engine::SettingsStore store(data);
        store.SetInt("current_level", journal == "settings.db" ? 1 : 3);
        ASSERT_TRUE(store.Save());
    }
    engine::DeviceId::LoadOrCreate(data);
    std::ofstream(data / "config.json") << R"({"package_id": "org.example.sheep", "agreement_url": ""})";
    { const statistics::AnalyticsOutbox outbox(data / statistics::AnalyticsOutbox::kFileName); }
    const auto leave = [](const fs::path& file, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    if (journal == "settings.db")
        leave(data / "settings.db",
              "UPDATE settings SET value = 2 WHERE key = 'current_level';"
              "UPDATE settings SET value = 3 WHERE key = 'current_level';");
    if (journal == "analytics.db")
        leave(data / statistics::AnalyticsOutbox::kFileName,
              "INSERT INTO events(id, service, name, params, time) VALUES ('a', 'AppMetrica', 'queued', '{}', 1);"
              "INSERT INTO events(id, service, name, params, time) VALUES ('b', 'AppMetrica', 'queued', '{}', 2);");
    else {
        statistics::AnalyticsOutbox outbox(data / statistics::AnalyticsOutbox::kFileName);
        outbox.Add("AppMetrica", "queued", "{}", 1);
        outbox.Add("AppMetrica", "queued", "{}", 2);
    }
}

void Overwrite(const fs::path& file, std::size_t offset, const std::string& bytes) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Damage(const fs::path& file, Fault fault) {
    const std::size_t size = fs::file_size(file);
    switch (fault) {
        case Fault::Truncated: fs::resize_file(file, size / 2); break;
        case Fault::Zeroed: Overwrite(file, 0, std::string(size, '\0')); break;
        case Fault::CorruptHeader: Overwrite(file, 0, std::string(std::min<std::size_t>(size, 16), '\xa5')); break;
        // A few bytes a third in: inside a page, a journal's first frame, a JSON value.
        case Fault::CorruptMiddle:
            Overwrite(file, size / 3, std::string(std::min<std::size_t>(size / 3, 16), '\x01'));
            break;
        case Fault::Directory:
            fs::remove(file);
            fs::create_directories(file / "inside");
            break;
        case Fault::ReadOnly:
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            break;
        case Fault::Emptied: fs::resize_file(file, 0); break;
    }
}

struct Cell {
    const char* file;
    Fault fault;
    bool told;       ///< stderr names the file
    int level;       ///< the level read: 3 kept, 1 lost (kept aside), 0 not checked
    bool nextClean;  ///< the next run (the fault left as it was) says nothing
};

std::string CheckCell(const Cell& cell, const fs::path& data, const fs::path& outDir) {
    std::string faults;
    const GameRun first = RunGame(data, outDir);
    const std::string name = (data / cell.file).string();
    if (!WIFEXITED(first.status) || WEXITSTATUS(first.status) != 0)
        faults += "the game did not start and end cleanly (status " + std::to_string(first.status) + ")\n";
    if ((first.err.find("'" + name) != std::string::npos) != cell.told)
        faults += std::string(cell.told ? "the file is not named" : "something is said") + "; stderr: " + first.err +
                  "\n";
    if (cell.level != 0 && StoredLevel(first) != cell.level)
        faults += "level " + std::to_string(StoredLevel(first)) + ", want " + std::to_string(cell.level) + "\n";
    const GameRun second = RunGame(data, outDir);
    if (HasWarningOrError(second.err) == cell.nextClean)
        faults += std::string("the next run ") + (cell.nextClean ? "is not clean: " : "says nothing: ") + second.err +
                  "\n";
    if (cell.level != 0 && StoredLevel(second) != cell.level)
        faults += "the next run reads level " + std::to_string(StoredLevel(second)) + "\n";
    return faults;
}

class DataDirectoryFault : public ::testing::TestWithParam<Cell> {};

TEST_P(DataDirectoryFault, GameStartsSaysWhatItDidAndKeepsWhatCanBeKept) {
    const Cell& cell = GetParam();
    TempDir dir(engine::testing::ChildTempRoot());
    const fs::path data = dir.path() / "data", out = dir.path() / "out";
    fs::create_directories(out);
    const std::string file = cell.file;
    const bool journal = file.ends_with("-wal") || file.ends_with("-shm");
    MakeDataDirectory(data, journal ? file.substr(0, file.size() - 4) : cell.fault == Fault::Emptied ? file : "");
    ASSERT_TRUE(fs::exists(data / file)) << file << " is not there to damage";
    Damage(data / file, cell.fault);
    if (cell.fault != Fault::ReadOnly) {
        EXPECT_EQ(CheckCell(cell, data, out), "");
        return;
    }
    // Mode bits bind root not at all: the game runs as a user they bind.
    engine::testing::GiveToChildUser(dir.path());
    std::string skip;
    const std::string faults = engine::testing::RunUnprivileged(
        dir.path(), [&] { return CheckCell(cell, data, out); }, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(faults, "");
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The whole folder read-only, its last saves still in the journal: the progress is read,
// the player told once that it cannot be saved and once that the analytics events wait in
// memory; nothing is left in the folder, nor in the temporary one.
TEST(DataDirectoryFault, ReadOnlyFolderReadsTheProgressAndTellsOnceItCannotBeSaved) {
    TempDir dir(engine::testing::ChildTempRoot());
    const fs::path data = dir.path() / "data", out = dir.path() / "out";
    fs::create_directories(out);
    MakeDataDirectory(data, "settings.db");
    fs::remove(data / "settings.db-shm");
    engine::testing::GiveToChildUser(dir.path());
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    std::string skip;
    const std::string faults = engine::testing::RunUnprivileged(
        dir.path(),
        [&]() -> std::string {
            const GameRun run = RunGame(data, out);
            std::string found;
            if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0)
                found += "status " + std::to_string(run.status) + "\n";
            if (StoredLevel(run) != 3) found += "level " + std::to_string(StoredLevel(run)) + "\n";
            if (Occurrences(run.err, "cannot be saved") != 1) found += "not told once: " + run.err + "\n";
            if (Occurrences(run.err, "events are kept in memory") != 1)
                found += "the outbox not told once: " + run.err + "\n";
            if (fs::exists(data / "settings.db-shm")) found += "an index left in the folder\n";
            if (!fs::is_empty(dir.path() / "tmp")) found += "a private copy left in the temporary folder\n";
            return found;
        },
        skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(faults, "");
}

// Whether some process holds the game's lock on `data` (a probe of our own is refused).
bool LockHeld(const fs::path& data) {
    const int fd = ::open((data / "sheep.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// A second game on a folder in use would save over the first's progress and send its
// events again: it stops at once, naming the folder. Reading modes still work beside
// it, and a game killed with its lock held blocks nothing.
TEST(DataDirectoryFault, SecondGameOnAFolderInUseStopsAndAKilledOneBlocksNothing) {
    TempDir dir;
    const fs::path data = dir.path() / "data", first = dir.path() / "first", out = dir.path() / "out";
    fs::create_directories(first);
    fs::create_directories(out);
    MakeDataDirectory(data, "");
    const pid_t running = Spawn(GameArgs(data, {"--headless", "--frames", "100000000"}), first);
    ASSERT_GT(running, 0);
    for (int wait = 0; wait < 1000 && !LockHeld(data); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(LockHeld(data)) << *engine::ReadFile(first / "err");

    const GameRun second = RunGame(data, out);
    EXPECT_TRUE(WIFEXITED(second.status) && WEXITSTATUS(second.status) == 2) << second.status;
    EXPECT_EQ(Occurrences(second.err, "\n"), 1u) << second.err;
    EXPECT_NE(second.err.find("'" + data.string() + "' is in use by another game"), std::string::npos) << second.err;
    for (const char* mode : {"--settings", "--analytics-outbox"}) {
        const GameRun reader = Finish(Spawn(GameArgs(data, {mode}), out), out);
        EXPECT_TRUE(WIFEXITED(reader.status) && WEXITSTATUS(reader.status) == 0) << mode << ": " << reader.err;
    }

    ::kill(running, SIGKILL);
    Finish(running, first);
    const GameRun next = RunGame(data, out);
    EXPECT_TRUE(WIFEXITED(next.status) && WEXITSTATUS(next.status) == 0) << next.err;
    EXPECT_EQ(StoredLevel(next), 3);
}

// A disk with no byte free at start: the journal's index cannot be made, yet what is
// stored is read, as from a read-only folder, and the fault is told a few times, not
// once per save. The folder is a small tmpfs of a private mount namespace.
TEST(DataDirectoryFault, FullDiskAtStartReadsTheProgress) {
    TempDir dir;
    const fs::path data = dir.path() / "data", disk = dir.path() / "disk", out = dir.path() / "out";
    fs::create_directories(out);
    fs::create_directories(disk);
    MakeDataDirectory(data, "");
    for (const char* index : {"settings.db-wal", "settings.db-shm", "analytics.db-wal", "analytics.db-shm"})
        fs::remove(data / index);
    const char* script =
        "mount -t tmpfs -o size=256k tmpfs \"$1\" && cp -a \"$2\"/. \"$1\"/ || exit 99;"
        " cat /dev/zero > \"$1/filler\" 2>/dev/null; shift 2; exec \"$@\"";
    std::vector<std::string> argv{
        "/usr/bin/unshare", "--user",      "--map-root-user", "--mount", "/bin/sh", "-c", script,
        "full-disk",        disk.string(), data.string()};
    for (const std::string& arg : GameArgs(disk, {"--headless", "--frames", "300"})) argv.push_back(arg);
    const GameRun run = Finish(Spawn(argv, out), out);
    // 99: the mount failed; unshare's own words: no user namespaces to make one in.
    if ((WIFEXITED(run.status) && WEXITSTATUS(run.status) == 99) || run.err.starts_with("unshare:"))
        GTEST_SKIP() << "no private tmpfs here: " << run.err;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status << ": " << run.err;
    EXPECT_EQ(StoredLevel(run), 3) << run.err;
    EXPECT_LE(Occurrences(run.err, "settings.db"), 2u) << run.err;
}

// Another process holds the write lock of both databases through a whole match: the
// game plays it out, and tells that this run's progress and events are not saved;
// what was stored before stays, and the next run is clean.
TEST(DataDirectoryFault, HeldLockNeitherStopsTheGameNorLosesWhatIsStored) {
    TempDir dir;
    const fs::path data = dir.path() / "data", out = dir.path() / "out";
    fs::create_directories(out);
    MakeDataDirectory(data, "");
    std::vector<sqlite3*> holders;
    for (const char* file : {"settings.db", "analytics.db"}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / file).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        holders.push_back(db);
    }
    const GameRun held = Finish(Spawn(GameArgs(data, {"--level", "1", "--bot"}), out), out);
    for (sqlite3* db : holders) sqlite3_close(db);
    EXPECT_TRUE(WIFEXITED(held.status) && WEXITSTATUS(held.status) == 0) << held.err;
    EXPECT_NE(held.out.find(R"("finished":true)"), std::string::npos) << held.out;
    EXPECT_NE(held.err.find("could not be saved to '" + (data / "analytics.db").string()), std::string::npos)
        << held.err;
    EXPECT_NE(held.err.find("saving failed: '" + (data / "settings.db").string()), std::string::npos) << held.err;
    const GameRun next = RunGame(data, out);
    EXPECT_FALSE(HasWarningOrError(next.err)) << next.err;
    EXPECT_EQ(StoredLevel(next), 3);
}

// What each cell is expected to do, and why where it is not plain:
// - a damaged database is moved aside whole (named .corrupt-<time>) and a fresh one made;
// - a damaged journal is copied aside and what comes before the damage is read; a cut
//   journal is told by its index (-shm), which still counts the commits it held, and
//   a database emptied beside its journal (SQLite would drop the journal) is told alike;
// - the -shm is an index SQLite rebuilds: its damage loses nothing and says nothing;
// - config.json is the installation's, not the game's: it is told of on every run.
const Cell kCells[] = {
    {"settings.db", Fault::Truncated, true, 1, true},
    {"settings.db", Fault::Zeroed, true, 1, true},
    {"settings.db", Fault::CorruptHeader, true, 1, true},
    {"settings.db", Fault::CorruptMiddle, true, 1, true},
    {"settings.db", Fault::Directory, true, 1, true},
    {"settings.db", Fault::ReadOnly, true, 3, false},
    {"settings.db", Fault::Emptied, true, 1, true},
    {"settings.db-wal", Fault::Truncated, true, 1, true},
    {"settings.db-wal", Fault::Zeroed, true, 1, true},
    {"settings.db-wal", Fault::CorruptHeader, true, 1, true},
    {"settings.db-wal", Fault::CorruptMiddle, true, 1, true},
    {"settings.db-wal", Fault::Directory, true, 1, true},
    {"settings.db-wal", Fault::ReadOnly, true, 3, false},
    {"settings.db-shm", Fault::Truncated, false, 3, true},
    {"settings.db-shm", Fault::Zeroed, false, 3, true},
    {"settings.db-shm", Fault::CorruptHeader, false, 3, true},
    {"settings.db-shm", Fault::CorruptMiddle, false, 3, true},
    {"settings.db-shm", Fault::Directory, true, 3, true},
    {"settings.db-shm", Fault::ReadOnly, true, 3, false},
    {"analytics.db", Fault::Truncated, true, 3, true},
    {"analytics.db", Fault::Zeroed, true, 3, true},
    {"analytics.db", Fault::CorruptHeader, true, 3, true},
    {"analytics.db", Fault::CorruptMiddle, false, 3, true},  // free space of a page: nothing to lose
    {"analytics.db", Fault::Directory, true, 3, true},
    {"analytics.db", Fault::ReadOnly, true, 3, false},
    {"analytics.db", Fault::Emptied, true, 3, true},
    {"analytics.db-wal", Fault::Truncated, true, 3, true},
    {"analytics.db-wal", Fault::Zeroed, true, 3, true},
    {"analytics.db-wal", Fault::CorruptHeader, true, 3, true},
    {"analytics.db-wal", Fault::CorruptMiddle, true, 3, true},
    {"analytics.db-wal", Fault::Directory, true, 3, true},
    {"analytics.db-wal", Fault::ReadOnly, true, 3, false},
    {"analytics.db-shm", Fault::Truncated, false, 3, true},
    {"analytics.db-shm", Fault::Zeroed, false, 3, true},
    {"analytics.db-shm", Fault::CorruptHeader, false, 3, true},
    {"analytics.db-shm", Fault::CorruptMiddle, false, 3, true},
    {"analytics.db-shm", Fault::Directory, true, 3, true},
    {"analytics.db-shm", Fault::ReadOnly, true, 3, false},
    {"device_id", Fault::Truncated, true, 3, true},
    {"device_id", Fault::Zeroed, true, 3, true},
    {"device_id", Fault::CorruptHeader, true, 3, true},
    {"device_id", Fault::CorruptMiddle, true, 3, true},
    {"device_id", Fault::Directory, true, 3, true},
    {"device_id", Fault::ReadOnly, false, 3, true},
    {"config.json", Fault::Truncated, true, 3, false},
    {"config.json", Fault::Zeroed, true, 3, false},
    {"config.json", Fault::CorruptHeader, true, 3, false},
    {"config.json", Fault::CorruptMiddle, true, 3, false},
    {"config.json", Fault::Directory, true, 3, false},
    {"config.json", Fault::ReadOnly, false, 3, true},
};

INSTANTIATE_TEST_SUITE_P(Cells, DataDirectoryFault, ::testing::ValuesIn(kCells), [](const auto& info) {
    std::string name = info.param.file;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_" + FaultName(info.param.fault);
});

}  // namespace
}  // namespace app
