/*
 * Keeps typed settings as rows of one SQLite table. Open connects, checks that the file has the
 * expected shape and reads its rows; Write then replaces all rows in one transaction. Each check
 * ends in an Outcome: NotAStore makes a read-write Open move the file aside and start again, while
 * Failed leaves the file where it is. `_db` is null while closed, `_hasTable` tells Read whether
 * there is a table to select from, and `_problem` carries the reason for a rejection to the log.
 */
#include "engine/platform/SettingsFile.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Stored in the header's user_version; any other value means the file is not ours.
constexpr int kSchemaVersion = 1;

// Table and version are committed together, so a file never carries version 1 without its table.
// The 1 here must match kSchemaVersion. `value` has no declared type, so SQLite keeps each value
// in the storage class it was bound with, which DecodeValue checks.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL);"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// Owns one prepared statement. When preparing fails, `rc` holds the error and the pointer stays
// null, which sqlite3_finalize accepts.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return _stmt; }
    int rc;

private:
    sqlite3_stmt* _stmt = nullptr;
};

// Only these two codes speak about the file's content. Others, such as a busy lock or an I/O
// error, must not lead to the file being moved away.
bool MeansNotAStore(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }

std::string_view ColumnTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "integer";
        case SQLITE_FLOAT: return "real";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "blob";
        default: return "null";
    }
}

// The text is fetched before its byte count, so the count is that of the UTF-8 form. Using the
// count keeps embedded zero bytes; NULL becomes an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Returns false when the stored value does not fit the stored type.
bool DecodeValue(sqlite3_stmt* stmt, std::string_view type, SettingValue& out) {
    const int column = 2;
    const int stored = sqlite3_column_type(stmt, column);
    if (type == "int" && stored == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        // SQLite integers have 64 bits: 3000000000 is refused here rather than wrapped to a
        // negative number.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    // A whole number is accepted for a float, so a stored integer 2 reads as 2.0f.
    if (type == "float" && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
        out = static_cast<float>(sqlite3_column_double(stmt, column));
        return true;
    }
    if (type == "string" && stored == SQLITE_TEXT) {
        out = ColumnText(stmt, column);
        return true;
    }
    return false;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

}  // namespace

std::string_view SettingTypeName(const SettingValue& value) {
    // Indexed by the variant's alternative, so the order must follow SettingValue. The words must
    // also match the schema's CHECK list and the comparisons in DecodeValue.
    static constexpr std::array<std::string_view, 3> names{"int", "float", "string"};
    return names[value.index()];
}

SettingsFile::SettingsFile(std::filesystem::path path, Access access)
    : _path(std::move(path)), _access(access) {}

SettingsFile::~SettingsFile() { Close(); }

void SettingsFile::Close() {
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _hasTable = false;
}

std::string SettingsFile::Message() const { return _db ? sqlite3_errmsg(_db) : "not open"; }

bool SettingsFile::Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SettingsFile::Open(SettingsTable* into) {
    Close();
    // Rows are gathered here first, so `into` is untouched whenever Open returns false.
    SettingsTable stored;
    Outcome outcome = OpenAndCheck();
    if (outcome == Outcome::Ok && into) outcome = Read(stored);
    // Damage may show up in the checks or only while rows are read, so both ways lead here. The
    // connection is closed before the file is renamed.
    if (outcome == Outcome::NotAStore) {
        Close();
        if (_access == Access::ReadOnly) {
            Log::Error("store", "'{}' is not a settings store ({})", _path.string(), _problem);
            return false;
        }
        if (!MoveAside()) return false;
        // The old path is now free, so this creates an empty database with the schema. A second
        // rejection counts as failure and is not retried.
        outcome = OpenAndCheck();
    }
    if (outcome != Outcome::Ok) {
        // A null `_db` means OpenAndCheck has already logged the folder or open error.
        if (_db) Log::Error("store", "cannot open '{}': {}", _path.string(), Message());
        Close();
        return false;
    }
    // A standard map's merge keeps entries that are already there, so a key present in `into` wins
    // over the stored one.
    if (into) into->merge(stored);
    return true;
}

SettingsFile::Outcome SettingsFile::Classify(int rc) {
    if (!MeansNotAStore(rc)) return Outcome::Failed;
    return Reject(sqlite3_errstr(rc));
}

SettingsFile::Outcome SettingsFile::Reject(std::string problem) {
    _problem = std::move(problem);
    return Outcome::NotAStore;
}

// Connects and decides whether the file is a store, in an order that matters: access settings
// first, then the version, then the table's columns. On rejection the connection stays open and
// Open closes it.
SettingsFile::Outcome SettingsFile::OpenAndCheck() {
    int flags = SQLITE_OPEN_READONLY;
    if (_access == Access::ReadWrite) {
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        std::error_code error;
        std::filesystem::create_directories(_path.parent_path(), error);
        if (error) {
            Log::Error("store", "cannot create folder '{}': {}", _path.parent_path().string(), error.message());
            return Outcome::Failed;
        }
    }
    const int rc = sqlite3_open_v2(_path.c_str(), &_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("store", "cannot open '{}': {}", _path.string(), _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
        Close();
        return Outcome::Failed;
    }
    // Another process of the game holding a write lock gets a short wait, not a failure.
    sqlite3_busy_timeout(_db, 100);
    if (_access == Access::ReadWrite) {
        // WAL keeps the last committed state whole when a save is killed half way.
        Statement wal(_db, "PRAGMA journal_mode = WAL");
        const int step = wal.rc == SQLITE_OK ? sqlite3_step(wal.get()) : wal.rc;
        if (step != SQLITE_ROW) return Classify(step);
        // In WAL mode, FULL syncs the journal at every commit, so a finished save also survives a
        // power cut.
        if (!Exec("PRAGMA synchronous = FULL")) return Outcome::Failed;
    }

    Statement version(_db, "PRAGMA user_version");
    const int step = version.rc == SQLITE_OK ? sqlite3_step(version.get()) : version.rc;
    if (step != SQLITE_ROW) return Classify(step);
    const int schema = sqlite3_column_int(version.get(), 0);
    // Zero is SQLite's default version, found in a new file but also in a database of some other
    // program. Counting the schema entries tells them apart: none means empty, one or more means
    // rejected.
    if (schema == 0) {
        Statement tables(_db, "SELECT count(*) FROM sqlite_master");
        const int counted = tables.rc == SQLITE_OK ? sqlite3_step(tables.get()) : tables.rc;
        if (counted != SQLITE_ROW) return Classify(counted);
        if (sqlite3_column_int(tables.get(), 0) != 0) return Reject("a database of other tables");
        // An empty database read-only has no table yet: nothing is stored.
        if (_access == Access::ReadOnly) return Outcome::Ok;
        if (!CreateSchema()) return Outcome::Failed;
        _hasTable = true;
        return Outcome::Ok;
    }
    if (schema != kSchemaVersion) return Reject(fmt::format("schema version {}, expected {}", schema, kSchemaVersion));

    Statement info(_db, "SELECT name FROM pragma_table_info('settings') ORDER BY cid");
    if (info.rc != SQLITE_OK) return Classify(info.rc);
    // Joins the column names in table order. A missing table gives no rows, so `found` stays empty
    // and is rejected like a wrong layout.
    std::string found;
    int row;
    while ((row = sqlite3_step(info.get())) == SQLITE_ROW) found += (found.empty() ? "" : ", ") + ColumnText(info.get(), 0);
    if (row != SQLITE_DONE) return Classify(row);
    if (found != "key, type, value") return Reject(fmt::format("table 'settings' has columns ({}), expected (key, type, value)", found));
    _hasTable = true;
    return Outcome::Ok;
}

bool SettingsFile::CreateSchema() {
    if (Exec(kCreateSchema)) return true;
    // sqlite3_exec stops at the first failing statement, which can leave the transaction from
    // BEGIN open.
    Exec("ROLLBACK");
    return false;
}

SettingsFile::Outcome SettingsFile::Read(SettingsTable& into) {
    if (!_hasTable) return Outcome::Ok;
    Statement select(_db, "SELECT key, type, value FROM settings");
    if (select.rc != SQLITE_OK) return Classify(select.rc);
    int row;
    while ((row = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* stmt = select.get();
        const std::string key = ColumnText(stmt, 0);
        const std::string type = ColumnText(stmt, 1);
        SettingValue value;
        if (!DecodeValue(stmt, type, value)) {
            Log::Warning("store", "'{}': key '{}': a {} value does not fit type '{}'; entry ignored", _path.string(),
                         key, ColumnTypeName(sqlite3_column_type(stmt, 2)), type);
            // One bad entry costs only itself; the remaining rows are still read.
            continue;
        }
        into.insert_or_assign(key, std::move(value));
    }
    return row == SQLITE_DONE ? Outcome::Ok : Classify(row);
}

// Stores exactly the given table: a key missing from it is deleted from the file. Needs a
// successful Open first and returns false without one.
bool SettingsFile::Write(const SettingsTable& table) {
    if (!_db) return false;
    auto fail = [&](std::string_view step) {
        // Logged before the rollback, whose own result would replace the connection's error
        // message.
        Log::Error("store", "saving '{}' failed ({}): {}; values kept in memory", _path.string(), step, Message());
        // Autocommit is on when no transaction is open, as when BEGIN failed or SQLite already
        // rolled back by itself.
        if (!sqlite3_get_autocommit(_db)) Exec("ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock now, so a competing writer is met before any row is deleted.
    if (!Exec("BEGIN IMMEDIATE")) return fail("begin");
    if (!Exec("DELETE FROM settings")) return fail("delete");
    Statement insert(_db, "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)");
    if (insert.rc != SQLITE_OK) return fail("prepare");
    sqlite3_stmt* stmt = insert.get();
    for (const auto& [key, value] : table) {
        const std::string_view type = SettingTypeName(value);
        // SQLITE_STATIC makes SQLite use these bytes without copying them; they belong to `table`
        // and to constant names, which both outlive the step.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&value)) sqlite3_bind_int(stmt, 3, *i);
        else if (const auto* f = std::get_if<float>(&value)) sqlite3_bind_double(stmt, 3, *f);
        else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) return fail("insert");
        // A stepped statement must be reset before it takes new bindings. All three parameters are
        // bound again on each pass, so no old value carries over.
        sqlite3_reset(stmt);
    }
    if (!Exec("COMMIT")) return fail("commit");
    return true;
}

bool SettingsFile::MoveAside() {
    const std::string base = _path.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    // The stamp counts whole seconds, so two moves can want the same name: if the base is taken,
    // "-2" is tried, then "-3".
    for (int n = 2; std::filesystem::exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code error;
    std::filesystem::rename(_path, target, error);
    if (error) {
        Log::Error("store", "'{}' is not a settings store ({}) and cannot be moved aside: {}", _path.string(),
                   _problem, error.message());
        return false;
    }
    // The journal belongs to the bad file: a fresh store must never replay it.
    std::filesystem::rename(_path.string() + "-wal", target + "-wal", error);
    // This file is only SQLite's index into the journal and can be rebuilt. Either side file may
    // be absent, so `error` is not checked again.
    std::filesystem::remove(_path.string() + "-shm", error);
    Log::Warning("store", "'{}' is not a settings store ({}); moved it to '{}' and started a fresh store",
                 _path.string(), _problem, target);
    return true;
}

}  // namespace engine
