#include "statistics/AnalyticsOutbox.h"

#include "engine/core/Log.h"
#include "engine/platform/SecureRandom.h"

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

constexpr const char* kSelectColumns = "SELECT seq, id, service, name, params, time, attempts FROM events";

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(const std::filesystem::path& path, int capacityPerService)
    : _path(path), _capacity(capacityPerService < 1 ? 1 : capacityPerService) {
    if (path.empty()) {
        Open(":memory:");
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (Open(path)) return;
    engine::SqliteError failure = _db.lastError();
    Close();
    // A lock or a full disk says nothing about the file: it keeps its queued events for a
    // later run. Anything else (not a database, damaged, another schema) is kept for
    // inspection beside a fresh outbox.
    if (!failure.IsLocked() && !failure.IsDiskFull()) {
        const std::filesystem::path aside = path.string() + ".corrupt";
        std::filesystem::rename(path, aside, error);
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path.string() + suffix, error);
        engine::Log::Warning("analytics", "outbox '{}' could not be opened ({}); moved it to '{}' and started a new one",
                             path.string(), failure.message, aside.string());
        if (Open(path)) return;
        failure = _db.lastError();
        Close();
    }
    engine::Log::Error("analytics", "outbox cannot be used: {}; events of this run are kept in memory only",
                       failure.Text());
    Open(":memory:");
}

AnalyticsOutbox::~AnalyticsOutbox() { Close(); }

bool AnalyticsOutbox::Open(const std::filesystem::path& path) {
    // WAL with NORMAL sync: a commit survives a killed process (a power cut may lose the
    // last few), and a report costs no fsync, so it never stalls the frame it is made in.
    const engine::SqliteOptions options{.busyTimeoutMs = 2000, .wal = true, .synchronous = engine::SqliteSync::Normal};
    if (!_db.Open(path, options) || !_db.Exec(kSchema)) return false;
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
        if (!(*s.statement = _db.Prepare(s.sql))) return false;
    LoadCounts();
    return true;
}

void AnalyticsOutbox::Close() {
    for (engine::SqliteStatement* s : {&_insert, &_trim, &_select, &_delete, &_fail, &_dropFailed})
        *s = engine::SqliteStatement();
    _db.Close();
}

bool AnalyticsOutbox::InTransaction(const char* what, const std::function<bool()>& body) {
    engine::SqliteTransaction transaction(_db);
    if (transaction.began() && body() && transaction.Commit()) return true;
    engine::Log::Error("analytics", "outbox: cannot {}: {}", what, _db.lastError().Text());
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
    if (!stored) return {};
    auto it = _counts.find(service);
    if (it == _counts.end()) it = _counts.emplace(std::string(service), 0).first;
    it->second += 1 - dropped;
    if (dropped > 0) {
        auto total = _droppedForSpace.find(service);
        if (total == _droppedForSpace.end()) total = _droppedForSpace.emplace(std::string(service), 0).first;
        total->second += dropped;
        engine::Log::Warning("analytics", "outbox of {} is full ({} events): dropped the oldest ({} dropped so far)",
                             service, _capacity, total->second);
    }
    return id;
}

void AnalyticsOutbox::Oldest(std::string_view service, int limit, std::vector<OutboxEvent>& out) {
    out.clear();
    _select.Bind(1, service).Bind(2, limit);
    while (_select.Step() == engine::SqliteStep::Row) out.push_back(ReadRow(_select));
    _select.Reset();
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

bool AnalyticsOutbox::ReadAll(const std::filesystem::path& path, std::vector<OutboxEvent>& out, std::string& error) {
    out.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    engine::SqliteDatabase db;
    bool ok = db.Open(path, {.readOnly = true, .busyTimeoutMs = 2000});
    if (ok) {
        engine::SqliteStatement s = db.Prepare(std::string(kSelectColumns) + " ORDER BY seq");
        engine::SqliteStep step;
        while ((step = s.Step()) == engine::SqliteStep::Row) out.push_back(ReadRow(s));
        ok = step == engine::SqliteStep::Done;
    }
    if (!ok) {
        error = db.lastError().Text();
        out.clear();
    }
    return ok;
}

}  // namespace statistics
