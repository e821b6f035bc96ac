#include "statistics/AnalyticsOutbox.h"

#include "engine/core/Log.h"
#include "engine/device/SecureRandom.h"
#include "engine/store/SqliteJournal.h"
#include "statistics/EventParameters.h"

namespace statistics {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " id TEXT NOT NULL UNIQUE,"
    " service TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " params TEXT NOT NULL,"
    " time INTEGER NOT NULL,"
    " attempts INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS events_by_service ON events(service, seq);";

OutboxEvent ReadRow(const engine::SqliteStatement& s) {
    OutboxEvent e;
    e.seq = s.ColumnInt64(0);
    e.id = s.ColumnText(1);
    e.service = s.ColumnText(2);
    e.name = s.ColumnText(3);
    e.params = s.ColumnText(4);
    e.time = s.ColumnInt64(5);
    e.attempts = s.ColumnInt(6);
    return e;
}

// Milliseconds a statement waits for another connection's lock: at start-up, at each
// report and when a later frame tries the file again, none may stall its frame. A lock
// held longer sends the events to memory until the file takes them again.
constexpr int kLockWaitMs = 5;

// The journal is merged into the file and cut back past this: a queue of a thousand
// events a service is a few hundred kilobytes, and the journal must not fill a small disk.
constexpr std::int64_t kJournalLimitBytes = 256 * 1024;

constexpr const char* kSelectColumns = "SELECT seq, id, service, name, params, time, attempts FROM events";

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(const std::filesystem::path& path, int capacityPerService, const AnalyticsClock& clock)
    : _path(path), _capacity(capacityPerService < 1 ? 1 : capacityPerService), _clock(clock) {
    if (path.empty()) {
        OpenMemory({});
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (OpenFile()) return;
    _waitingForFile = true;
    OpenMemory({});
}

AnalyticsOutbox::~AnalyticsOutbox() {
    Leave();
    Close();
}

void AnalyticsOutbox::Leave() {
    if (!_waitingForFile || RetryFile()) return;
    int unsaved = 0;
    for (const auto& [service, count] : _counts) unsaved += count;
    if (unsaved == 0) return;
    engine::Log::Error(engine::LogTag::Analytics, "{} events of this run could not be saved to '{}' ({}) and are lost",
                       unsaved, _path.string(), _unavailableLogged);
    // Told once: the memory queue is emptied, as the process is leaving.
    Close();
    _waitingForFile = false;
    OpenMemory({});
}

// Only a file that is damaged or not ours is moved aside. A lock, a full disk or a
// read-only folder says nothing about the file: it keeps its queued events for later.
bool AnalyticsOutbox::OpenFile() {
    for (const std::string& notice : engine::PrepareDatabaseFiles(_path))
        engine::Log::Warning(engine::LogTag::Analytics, "{}", notice);
    engine::SqliteError failure{.file = _path.string(), .what = "open", .message = "no database header"};
    Opened opened = Opened::NotOurs;
    if (!engine::HasDamagedHeader(_path)) {
        opened = Open(_path);
        if (opened == Opened::Ok) return true;
        failure = _db.lastError();
        Close();
    }
    if (opened == Opened::NotOurs) {
        const engine::Result<std::filesystem::path, std::error_code> aside = engine::MoveDatabaseAside(_path);
        if (!aside) {
            engine::Log::Error(engine::LogTag::Analytics,
                               "outbox '{}' cannot be used ({}) and cannot be moved aside: {}; events of this run are "
                               "kept in memory",
                               _path.string(), failure.message, aside.error().message());
            return false;
        }
        engine::Log::Warning(engine::LogTag::Analytics,
                             "outbox '{}' cannot be used ({}); moved it to '{}' and started a new one", _path.string(),
                             failure.message, aside->string());
        if (Open(_path) == Opened::Ok) return true;
        failure = _db.lastError();
        Close();
    }
    // Tried again every half minute: a cause that stays (a read-only folder) is told once.
    if (failure.Text() != _unavailableLogged) {
        _unavailableLogged = failure.Text();
        engine::Log::Error(engine::LogTag::Analytics,
                           "outbox cannot be used now: {}; the file is kept and tried again later, events "
                           "are kept in memory meanwhile",
                           failure.Text());
    }
    return false;
}

// A file that stopped taking writes (a full disk, a folder made read-only, a lock held
// past the wait) says nothing against what it holds: this run's events wait in memory
// and RetryFile brings them back to it.
bool AnalyticsOutbox::StoppedTakingWrites(const engine::SqliteError& error) {
    return error.IsDiskFull() || error.IsReadOnly() || error.IsLocked();
}

void AnalyticsOutbox::WaitForFile() {
    _unavailableLogged = _db.lastError().Text();
    engine::Log::Error(engine::LogTag::Analytics,
                       "outbox cannot be written now: {}; the file is kept and tried again later, events "
                       "are kept in memory meanwhile",
                       _unavailableLogged);
    Close();
    _waitingForFile = true;
    OpenMemory({});
}

void AnalyticsOutbox::OpenMemory(const std::vector<OutboxEvent>& events) {
    if (Open(":memory:") == Opened::Ok && Insert(events)) return;
    engine::Log::Error(engine::LogTag::Analytics, "outbox in memory cannot be made: {}", _db.lastError().Text());
}

bool AnalyticsOutbox::RetryFile() {
    if (!_waitingForFile) return true;
    std::vector<OutboxEvent> kept;
    engine::SqliteStatement all = _db.Prepare(std::string(kSelectColumns) + " ORDER BY seq");
    while (all.Step() == engine::SqliteStep::Row) kept.push_back(ReadRow(all));
    all = engine::SqliteStatement();
    Close();
    if (OpenFile() && Insert(kept)) {
        _waitingForFile = false;
        _unavailableLogged.clear();
        engine::Log::Info(engine::LogTag::Analytics, "outbox '{}' is in use again; {} events of this run moved into it",
                          _path.string(), kept.size());
        return true;
    }
    Close();
    OpenMemory(kept);
    return false;
}

// Whole rows (ids and attempts kept), in one transaction; a repeated id is already there.
bool AnalyticsOutbox::Insert(const std::vector<OutboxEvent>& events) {
    if (events.empty()) return true;
    engine::SqliteStatement insert = _db.Prepare(
        "INSERT OR IGNORE INTO events(id, service, name, params, time, attempts) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    const bool stored = InTransaction("move events", [&] {
        for (const OutboxEvent& e : events)
            if (!insert.Bind(1, e.id)
                     .Bind(2, e.service)
                     .Bind(3, e.name)
                     .Bind(4, e.params)
                     .Bind(5, e.time)
                     .Bind(6, e.attempts)
                     .Run())
                return false;
        return true;
    });
    LoadCounts();
    return stored;
}

AnalyticsOutbox::Opened AnalyticsOutbox::Open(const std::filesystem::path& path) {
    // WAL with NORMAL sync: a commit survives a killed process (a power cut may lose the
    // last few), and a report costs no fsync, so it never stalls the frame it is made in.
    const engine::SqliteOptions options{.busyTimeoutMs = kLockWaitMs,
                                        .wal = true,
                                        .journalLimitBytes = kJournalLimitBytes,
                                        .synchronous = engine::SqliteSync::Normal};
    // A file that reads but does not fit our SQL (SQLITE_ERROR, "no such column") holds
    // a table 'events' of other columns: not ours, like a damaged one.
    const auto failed = [&] {
        const engine::SqliteError& e = _db.lastError();
        return e.IsNotADatabase() || e.IsSqlError() ? Opened::NotOurs : Opened::Unavailable;
    };
    // The queue's pages are read only when events go out: damage is looked for now.
    if (!_db.Open(path, options) || !_db.QuickCheck() || !_db.Exec(kSchema)) return failed();
    const std::string select = std::string(kSelectColumns) + " WHERE service = ?1 ORDER BY seq LIMIT ?2";
    const struct {
        engine::SqliteStatement* statement;
        const char* sql;
    } statements[] = {
        {&_insert, "INSERT INTO events(id, service, name, params, time) VALUES(?1, ?2, ?3, ?4, ?5)"},
        {&_trim, "DELETE FROM events WHERE seq IN (SELECT seq FROM events WHERE service = ?1 ORDER BY seq LIMIT ?2)"},
        {&_select, select.c_str()},
        {&_delete, "DELETE FROM events WHERE id = ?1"},
        {&_fail, "UPDATE events SET attempts = attempts + 1 WHERE id = ?1"},
        {&_dropFailed, "DELETE FROM events WHERE id = ?1 AND attempts >= ?2"},
    };
    for (const auto& s : statements)
        if (!(*s.statement = _db.Prepare(s.sql))) return failed();
    LoadCounts();
    return Opened::Ok;
}

void AnalyticsOutbox::Close() {
    for (engine::SqliteStatement* s : {&_insert, &_trim, &_select, &_delete, &_fail, &_dropFailed})
        *s = engine::SqliteStatement();
    _db.Close();
}

bool AnalyticsOutbox::InTransaction(const char* what, const std::function<bool()>& body) {
    engine::SqliteTransaction transaction(_db);
    if (transaction.began() && body() && transaction.Commit()) return true;
    // A retry of the file that meets the fault already told says nothing new.
    if (!_waitingForFile || _db.lastError().Text() != _unavailableLogged)
        engine::Log::Error(engine::LogTag::Analytics, "outbox: cannot {}: {}", what, _db.lastError().Text());
    if (!transaction.began()) return false;
    transaction.Rollback();
    LoadCounts();
    return false;
}

void AnalyticsOutbox::LoadCounts() {
    _counts.clear();
    engine::SqliteStatement s = _db.Prepare("SELECT service, COUNT(*) FROM events GROUP BY service");
    while (s.Step() == engine::SqliteStep::Row) _counts[s.ColumnText(0)] = s.ColumnInt(1);
}

std::string AnalyticsOutbox::Add(std::string_view service, std::string_view name, std::string_view paramsJson,
                                 std::int64_t unixTime) {
    if (!IsFlatParamsJson(paramsJson)) {
        engine::Log::Error(engine::LogTag::Analytics,
                           "{} event '{}' refused: its parameters are not a JSON object of plain values", service,
                           name);
        return {};
    }
    std::string id = engine::SecureRandom::Hex(16);
    int dropped = 0;
    const bool stored = InTransaction("store an event", [&] {
        if (!_insert.Bind(1, id).Bind(2, service).Bind(3, name).Bind(4, paramsJson).Bind(5, unixTime).Run())
            return false;
        const int overflow = Count(service) + 1 - _capacity;
        if (overflow > 0) {
            if (!_trim.Bind(1, service).Bind(2, overflow).Run()) return false;
            dropped = _db.Changes();
        }
        return true;
    });
    if (!stored) {
        if (_waitingForFile || !StoppedTakingWrites(_db.lastError())) return {};
        WaitForFile();
        return Add(service, name, paramsJson, unixTime);
    }
    auto it = _counts.find(service);
    if (it == _counts.end()) it = _counts.emplace(std::string(service), 0).first;
    it->second += 1 - dropped;
    if (dropped > 0) CountDropped(service, dropped);
    return id;
}

// A full outbox drops an event per report: one line a minute is enough to tell.
void AnalyticsOutbox::CountDropped(std::string_view service, int dropped) {
    auto it = _droppedForSpace.find(service);
    if (it == _droppedForSpace.end()) it = _droppedForSpace.emplace(std::string(service), Dropped{}).first;
    Dropped& d = it->second;
    d.total += dropped;
    const double now = _clock.MonotonicSeconds();
    if (d.logged && now - d.loggedAt < kFullLogIntervalSeconds) return;
    d.logged = true;
    d.loggedAt = now;
    engine::Log::Warning(engine::LogTag::Analytics,
                         "outbox of {} is full ({} events): dropping the oldest ({} dropped so far)", service,
                         _capacity, d.total);
}

void AnalyticsOutbox::Oldest(std::string_view service, int limit, std::vector<OutboxEvent>& out) {
    out.clear();
    std::vector<OutboxEvent> damaged;
    _select.Bind(1, service).Bind(2, limit);
    while (_select.Step() == engine::SqliteStep::Row) {
        OutboxEvent event = ReadRow(_select);
        // Only a damaged or foreign row is not flat: Add refuses any other.
        (IsFlatParamsJson(event.params) ? out : damaged).push_back(std::move(event));
    }
    _select.Reset();
    if (damaged.empty()) return;
    engine::Log::Warning(engine::LogTag::Analytics,
                         "outbox '{}': {} queued {} events have parameters that are not a JSON object of "
                         "plain values (the first: '{}'); dropped",
                         _path.string(), damaged.size(), service, damaged.front().name);
    Remove(damaged);
}

void AnalyticsOutbox::Remove(const std::vector<OutboxEvent>& events) {
    if (events.empty()) return;
    InTransaction("remove delivered events", [&] {
        for (const OutboxEvent& e : events) {
            if (!_delete.Bind(1, e.id).Run()) return false;
            if (_db.Changes() > 0) _counts[e.service] -= 1;
        }
        return true;
    });
}

int AnalyticsOutbox::RecordFailedAttempt(const std::vector<OutboxEvent>& events, int maxAttempts) {
    int removed = 0;
    InTransaction("count a failed upload", [&] {
        for (const OutboxEvent& e : events) {
            if (!_fail.Bind(1, e.id).Run() || !_dropFailed.Bind(1, e.id).Bind(2, maxAttempts).Run()) return false;
            if (_db.Changes() > 0) {
                _counts[e.service] -= 1;
                ++removed;
            }
        }
        return true;
    });
    return removed;
}

int AnalyticsOutbox::Count(std::string_view service) const {
    auto it = _counts.find(service);
    return it == _counts.end() ? 0 : it->second;
}

engine::Result<std::vector<OutboxEvent>> AnalyticsOutbox::ReadAll(const std::filesystem::path& path) {
    std::vector<OutboxEvent> out;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return out;
    engine::SqliteDatabase db;
    if (!db.Open(path, {.readOnly = true, .busyTimeoutMs = 2000})) return engine::Failure(db.lastError().Text());
    engine::SqliteStatement s = db.Prepare(std::string(kSelectColumns) + " ORDER BY seq");
    engine::SqliteStep step;
    while ((step = s.Step()) == engine::SqliteStep::Row) out.push_back(ReadRow(s));
    if (step != engine::SqliteStep::Done) return engine::Failure(db.lastError().Text());
    return out;
}

}  // namespace statistics
