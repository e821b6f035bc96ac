#include "statistics/AnalyticsOutbox.h"

#include "engine/core/Log.h"
#include "engine/platform/SecureRandom.h"

#include <sqlite3.h>

#include <cstdio>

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

void Bind(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Column(sqlite3_stmt* s, int index) {
    const unsigned char* text = sqlite3_column_text(s, index);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Runs a prepared statement to its end and resets it; true when it finished cleanly.
bool StepToEnd(sqlite3_stmt* s) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

OutboxEvent ReadRow(sqlite3_stmt* s) {
    OutboxEvent e;
    e.seq = sqlite3_column_int64(s, 0);
    e.id = Column(s, 1);
    e.service = Column(s, 2);
    e.name = Column(s, 3);
    e.params = Column(s, 4);
    e.time = sqlite3_column_int64(s, 5);
    e.attempts = sqlite3_column_int(s, 6);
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
    if (Open(path.string())) return;
    // Not a database (or damaged beyond opening): keep it for inspection, start afresh.
    Close();
    const std::filesystem::path aside = path.string() + ".corrupt";
    std::filesystem::rename(path, aside, error);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path.string() + suffix, error);
    engine::Log::Warning("analytics", "outbox '{}' could not be opened; moved it to '{}' and started a new one",
                         path.string(), aside.string());
    if (Open(path.string())) return;
    Close();
    engine::Log::Error("analytics", "outbox '{}' cannot be created; events of this run are kept in memory only",
                       path.string());
    Open(":memory:");
}

AnalyticsOutbox::~AnalyticsOutbox() { Close(); }

bool AnalyticsOutbox::Open(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(_db, 2000);
    // WAL with NORMAL sync: a commit survives a killed process (a power cut may lose the
    // last few), and a report costs no fsync, so it never stalls the frame it is made in.
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") || !Exec(kSchema)) return false;
    const std::string select = std::string(kSelectColumns) + " WHERE service = ?1 ORDER BY seq LIMIT ?2";
    const struct {
        sqlite3_stmt** statement;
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
        if (sqlite3_prepare_v2(_db, s.sql, -1, s.statement, nullptr) != SQLITE_OK) return false;
    LoadCounts();
    return true;
}

void AnalyticsOutbox::Close() {
    for (sqlite3_stmt** s : {&_insert, &_trim, &_select, &_delete, &_fail, &_dropFailed}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

bool AnalyticsOutbox::Exec(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool AnalyticsOutbox::InTransaction(const char* what, const std::function<bool()>& body) {
    if (!Exec("BEGIN IMMEDIATE;")) {
        engine::Log::Error("analytics", "outbox: cannot {}: {}", what, sqlite3_errmsg(_db));
        return false;
    }
    if (body() && Exec("COMMIT;")) return true;
    engine::Log::Error("analytics", "outbox: cannot {}: {}", what, sqlite3_errmsg(_db));
    Exec("ROLLBACK;");
    LoadCounts();
    return false;
}

void AnalyticsOutbox::LoadCounts() {
    _counts.clear();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT service, COUNT(*) FROM events GROUP BY service", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) _counts[Column(s, 0)] = sqlite3_column_int(s, 1);
    sqlite3_finalize(s);
}

std::string AnalyticsOutbox::Add(std::string_view service, std::string_view name, std::string_view paramsJson,
                                 std::int64_t unixTime) {
    std::string id = engine::SecureRandom::Hex(16);
    int dropped = 0;
    const bool stored = InTransaction("store an event", [&] {
        Bind(_insert, 1, id);
        Bind(_insert, 2, service);
        Bind(_insert, 3, name);
        Bind(_insert, 4, paramsJson);
        sqlite3_bind_int64(_insert, 5, unixTime);
        if (!StepToEnd(_insert)) return false;
        const int overflow = Count(service) + 1 - _capacity;
        if (overflow > 0) {
            Bind(_trim, 1, service);
            sqlite3_bind_int(_trim, 2, overflow);
            if (!StepToEnd(_trim)) return false;
            dropped = sqlite3_changes(_db);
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
    Bind(_select, 1, service);
    sqlite3_bind_int(_select, 2, limit);
    while (sqlite3_step(_select) == SQLITE_ROW) out.push_back(ReadRow(_select));
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
}

void AnalyticsOutbox::Remove(const std::vector<OutboxEvent>& events) {
    if (events.empty()) return;
    InTransaction("remove delivered events", [&] {
        for (const OutboxEvent& e : events) {
            Bind(_delete, 1, e.id);
            if (!StepToEnd(_delete)) return false;
            if (sqlite3_changes(_db) > 0) _counts[e.service] -= 1;
        }
        return true;
    });
}

int AnalyticsOutbox::RecordFailedAttempt(const std::vector<OutboxEvent>& events, int maxAttempts) {
    int removed = 0;
    InTransaction("count a failed upload", [&] {
        for (const OutboxEvent& e : events) {
            Bind(_fail, 1, e.id);
            Bind(_dropFailed, 1, e.id);
            sqlite3_bind_int(_dropFailed, 2, maxAttempts);
            if (!StepToEnd(_fail) || !StepToEnd(_dropFailed)) return false;
            if (sqlite3_changes(_db) > 0) {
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
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* s = nullptr;
    const std::string sql = std::string(kSelectColumns) + " ORDER BY seq";
    if (ok) {
        sqlite3_busy_timeout(db, 2000);
        ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK;
    }
    int rc = SQLITE_DONE;
    if (ok) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.push_back(ReadRow(s));
        ok = rc == SQLITE_DONE;
    }
    if (!ok) {
        error = "'" + path.string() + "': " + (db ? sqlite3_errmsg(db) : "cannot be opened");
        out.clear();
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return ok;
}

}  // namespace statistics
