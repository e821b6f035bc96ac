#include "engine/store/SettingsFile.h"

#include "engine/core/Log.h"
#include "engine/store/SqliteJournal.h"

#include <array>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Stored in the header's user_version; any other value means the file is not ours.
constexpr int kSchemaVersion = 1;

// Milliseconds a statement waits for another connection's lock.
constexpr int kLockWaitMs = 5;

// Inside one transaction: a crash never leaves a table without its version.
constexpr const char* kCreateSchema =
    "CREATE TABLE settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL);"
    "PRAGMA user_version = 1;";

std::string_view ColumnTypeName(SqliteType type) {
    switch (type) {
        case SqliteType::Integer: return "integer";
        case SqliteType::Float: return "real";
        case SqliteType::Text: return "text";
        case SqliteType::Blob: return "blob";
        case SqliteType::Null: break;
    }
    return "null";
}

// Returns false when the stored value does not fit the stored type.
bool DecodeValue(const SqliteStatement& row, std::string_view type, SettingValue& out) {
    const int column = 2;
    const SqliteType stored = row.ColumnType(column);
    if (type == "int" && stored == SqliteType::Integer) {
        const std::int64_t v = row.ColumnInt64(column);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (type == "float" && (stored == SqliteType::Float || stored == SqliteType::Integer)) {
        out = static_cast<float>(row.ColumnDouble(column));
        return true;
    }
    if (type == "string" && stored == SqliteType::Text) {
        out = row.ColumnText(column);
        return true;
    }
    return false;
}

}  // namespace

std::string_view SettingTypeName(const SettingValue& value) {
    static constexpr std::array<std::string_view, 3> names{"int", "float", "string"};
    return names[value.index()];
}

SettingsFile::SettingsFile(std::filesystem::path path, Access access) : _path(std::move(path)), _access(access) {}

SettingsFile::~SettingsFile() { Close(); }

void SettingsFile::Close() {
    _db.Close();
    _hasTable = false;
}

bool SettingsFile::Open(SettingsTable* into) {
    Close();
    SettingsTable stored;
    Outcome outcome = OpenAndCheck();
    if (outcome == Outcome::Ok && into) outcome = Read(stored);
    if (outcome == Outcome::ReadOnly || outcome == Outcome::NotNow) {
        const bool forGood = outcome == Outcome::ReadOnly;
        Close();
        if (forGood)
            Log::Warning(LogTag::Store,
                         "'{}' cannot be written ({}): settings and progress are read but cannot be saved",
                         _path.string(), _db.lastError().message);
        else if (const auto held = _failures.Admit(_db.lastError().Text()))
            Log::Warning(LogTag::Store,
                         "'{}' cannot be written now ({}): settings and progress are read, and each save "
                         "tries again{}",
                         _path.string(), _db.lastError().message, LogThrottle::Repeats(*held));
        // What is stored is read as from a read-only folder; a fault that passes (a full
        // disk) leaves the file closed, for the next save to open it again.
        _readOnly = true;
        std::error_code error;
        if (!std::filesystem::exists(_path, error)) {
            _readOnly = forGood;
            return true;
        }
        outcome = OpenAndCheck();
        if (outcome == Outcome::Ok && into) outcome = Read(stored);
        if (!forGood) {
            Close();
            _readOnly = false;
        }
    }
    if (outcome == Outcome::NotAStore) {
        Close();
        if (_access == Access::ReadOnly || _readOnly) {
            Log::Error(LogTag::Store, "'{}' is not a settings store ({})", _path.string(), _problem);
            return false;
        }
        if (!MoveAside()) return false;
        outcome = OpenAndCheck();
        if (outcome == Outcome::NotAStore)
            Log::Error(LogTag::Store, "fresh '{}' is not a settings store ({})", _path.string(), _problem);
    }
    // Failures were logged where they happened.
    if (outcome != Outcome::Ok) {
        Close();
        return false;
    }
    if (into) into->merge(stored);
    return true;
}

// A damaged file or one that is no database is not ours to use; a file or folder that
// cannot be written is still read, and so is one on a full disk (its index cannot be
// made: an I/O error); any other failure (a lock) leaves the file as it is for a later try.
SettingsFile::Outcome SettingsFile::Classify() {
    const SqliteError& error = _db.lastError();
    if (error.IsNotADatabase()) return Reject(error.message);
    if (error.IsReadOnly() && Writable()) return Outcome::ReadOnly;
    if ((error.IsDiskFull() || error.IsIoError()) && Writable()) return Outcome::NotNow;
    return Fail();
}

// Each save tries a file that failed again: a fault that lasts is told once a minute.
SettingsFile::Outcome SettingsFile::Fail() {
    if (const auto held = _failures.Admit(_db.lastError().Text()))
        Log::Error(LogTag::Store, "cannot open {}{}", _db.lastError().Text(), LogThrottle::Repeats(*held));
    return Outcome::Failed;
}

SettingsFile::Outcome SettingsFile::Reject(std::string problem) {
    _problem = std::move(problem);
    return Outcome::NotAStore;
}

SettingsFile::Outcome SettingsFile::OpenAndCheck() {
    // A lock held by another process (a tool) gets a wait of a few milliseconds, never
    // one a frame would feel: the save then fails, the values stay in memory and the
    // next save tries again. WAL keeps the last committed state whole when a save is
    // killed half way.
    const SqliteOptions options{
        .readOnly = !Writable(), .busyTimeoutMs = kLockWaitMs, .wal = true, .synchronous = SqliteSync::Full};
    if (Writable()) {
        std::error_code error;
        std::filesystem::create_directories(_path.parent_path(), error);
        if (error) {
            Log::Error(LogTag::Store, "cannot create folder '{}': {}", _path.parent_path().string(), error.message());
            return Outcome::Failed;
        }
        for (const std::string& notice : PrepareDatabaseFiles(_path)) Log::Warning(LogTag::Store, "{}", notice);
        if (HasDamagedHeader(_path)) return Reject("no database header");
    } else if (const std::string damage = _access == Access::ReadOnly ? DamagedJournal(_path) : ""; !damage.empty()) {
        // A reader changes nothing: it tells what it cannot show.
        Log::Warning(LogTag::Store, "'{}-wal' is damaged ({}); only what comes before the damage is read",
                     _path.string(), damage);
    }
    // Reading the table reads its pages, not its key index's: damage anywhere is looked for.
    if (!_db.Open(_path, options) || !_db.QuickCheck()) return Classify();

    SqliteStatement version = _db.Prepare("PRAGMA user_version");
    if (version.Step() != SqliteStep::Row) return Classify();
    const int schema = version.ColumnInt(0);
    if (schema == 0) {
        SqliteStatement tables = _db.Prepare("SELECT count(*) FROM sqlite_master");
        if (tables.Step() != SqliteStep::Row) return Classify();
        if (tables.ColumnInt(0) != 0) return Reject("a database of other tables");
        // An empty database read-only has no table yet: nothing is stored.
        if (!Writable()) return Outcome::Ok;
        if (!CreateSchema()) return Classify();
        _hasTable = true;
        return Outcome::Ok;
    }
    if (schema != kSchemaVersion) return Reject(fmt::format("schema version {}, expected {}", schema, kSchemaVersion));

    SqliteStatement info = _db.Prepare("SELECT name FROM pragma_table_info('settings') ORDER BY cid");
    if (!info) return Classify();
    std::string found;
    SqliteStep row;
    while ((row = info.Step()) == SqliteStep::Row) found += (found.empty() ? "" : ", ") + info.ColumnText(0);
    if (row != SqliteStep::Done) return Classify();
    if (found != "key, type, value")
        return Reject(fmt::format("table 'settings' has columns ({}), expected (key, type, value)", found));
    _hasTable = true;
    return Outcome::Ok;
}

bool SettingsFile::CreateSchema() {
    SqliteTransaction transaction(_db);
    return transaction.began() && _db.Exec(kCreateSchema) && transaction.Commit();
}

SettingsFile::Outcome SettingsFile::Read(SettingsTable& into) {
    if (!_hasTable) return Outcome::Ok;
    SqliteStatement select = _db.Prepare("SELECT key, type, value FROM settings");
    if (!select) return Classify();
    SqliteStep row;
    while ((row = select.Step()) == SqliteStep::Row) {
        const std::string key = select.ColumnText(0);
        const std::string type = select.ColumnText(1);
        SettingValue value;
        if (!DecodeValue(select, type, value)) {
            Log::Warning(LogTag::Store, "'{}': key '{}': a {} value does not fit type '{}'; entry ignored",
                         _path.string(), key, ColumnTypeName(select.ColumnType(2)), type);
            continue;
        }
        into.insert_or_assign(key, std::move(value));
    }
    return row == SqliteStep::Done ? Outcome::Ok : Classify();
}

bool SettingsFile::Write(const SettingsTable& table) {
    // Read-only was told once, when it was found.
    if (_readOnly || !_db.IsOpen()) return false;
    // Logged before the transaction (a local here) rolls back: nothing of it is applied.
    // A fault that lasts (a full disk) fails every save: told once a minute.
    auto fail = [&] {
        const std::string cause = _db.lastError().Text();
        if (const auto held = _failures.Admit(cause))
            Log::Error(LogTag::Store, "saving failed: {}; values kept in memory{}", cause, LogThrottle::Repeats(*held));
        return false;
    };
    SqliteTransaction transaction(_db);
    if (!transaction.began() || !_db.Exec("DELETE FROM settings")) return fail();
    SqliteStatement insert = _db.Prepare("INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)");
    if (!insert) return fail();
    for (const auto& [key, value] : table) {
        insert.Bind(1, key).Bind(2, SettingTypeName(value));
        if (const auto* i = std::get_if<std::int32_t>(&value)) insert.Bind(3, *i);
        else if (const auto* f = std::get_if<float>(&value))
            insert.Bind(3, static_cast<double>(*f));
        else
            insert.Bind(3, std::get<std::string>(value));
        if (!insert.Run()) return fail();
    }
    if (!transaction.Commit()) return fail();
    // Merged into the file at once: a journal cut or emptied after a kill then holds no
    // save, and never grows. A merge that fails (a reader in the way) leaves the commit
    // in the journal, whole: the save itself stands.
    [[maybe_unused]] const Result<void, SqliteError> merged = _db.MergeJournal();
    return true;
}

bool SettingsFile::MoveAside() {
    const Result<std::filesystem::path, std::error_code> target = MoveDatabaseAside(_path);
    if (!target) {
        Log::Error(LogTag::Store, "'{}' is not a settings store ({}) and cannot be moved aside: {}", _path.string(),
                   _problem, target.error().message());
        return false;
    }
    Log::Warning(LogTag::Store, "'{}' is not a settings store ({}); moved it to '{}' and started a fresh store",
                 _path.string(), _problem, target->string());
    return true;
}

}  // namespace engine
