#include "engine/store/SqliteDatabase.h"

#include "engine/core/AsideName.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <utility>

#include <unistd.h>

namespace engine {
namespace {

// Long SQL (a schema) is named by its start in error text.
constexpr std::size_t kWhatLength = 80;

std::string Abridged(std::string_view sql) {
    if (sql.size() <= kWhatLength) return std::string(sql);
    return std::string(sql.substr(0, kWhatLength)) + "...";
}

// A file: URI of `path`, every byte but the plain ones percent-encoded ('?', '#', '%'
// in a folder name must stay part of the path).
std::string FileUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '_' || c == '-') uri += c;
        else
            uri += fmt::format("%{:02X}", byte);
    }
    return uri;
}

bool HasJournalContent(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path.string() + "-wal", error);
    return !error && size > 0;
}

// The -wal or -shm of `path` that is there but cannot be written; empty when none.
std::string ReadOnlyJournal(const std::filesystem::path& path) {
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string file = path.string() + suffix;
        if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0) return file;
    }
    return {};
}

}  // namespace

bool HasDamagedHeader(const std::filesystem::path& path) {
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    static constexpr std::size_t kHeaderSize = 100;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string header(kHeaderSize, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) return false;  // an empty file becomes a fresh database
    return got < kHeaderSize || !header.starts_with(kMagic);
}

Result<std::filesystem::path, std::error_code> MoveDatabaseAside(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string target = AsideName(path);
    std::error_code error;
    fs::rename(path, target, error);
    if (error) return Failure(error);
    const std::string wal = path.string() + "-wal";
    if (fs::exists(wal, error)) {
        fs::rename(wal, target + "-wal", error);
        if (error) {
            std::error_code undo;
            fs::rename(target, path, undo);
            return Failure(error);
        }
    }
    // The -shm is only an index of the -wal; where it cannot follow, it must still go.
    const std::string shm = path.string() + "-shm";
    if (fs::exists(shm, error)) {
        fs::rename(shm, target + "-shm", error);
        if (error) fs::remove(shm, error);
    }
    return fs::path(target);
}

Result<std::filesystem::path, std::error_code> CopyDatabaseAside(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string target = AsideName(path);
    std::error_code error;
    if (fs::copy_file(path, target, error) && fs::copy_file(path.string() + "-wal", target + "-wal", error))
        return fs::path(target);
    std::error_code cleanup;
    fs::remove(target, cleanup);
    fs::remove(target + "-wal", cleanup);
    return Failure(error);
}

bool SqliteError::IsNotADatabase() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }
bool SqliteError::IsLocked() const { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }
bool SqliteError::IsDiskFull() const { return code == SQLITE_FULL; }
bool SqliteError::IsIoError() const { return code == SQLITE_IOERR; }
bool SqliteError::IsReadOnly() const {
    return code == SQLITE_READONLY || code == SQLITE_PERM || code == SQLITE_CANTOPEN;
}
bool SqliteError::IsSqlError() const { return code == SQLITE_ERROR; }

std::string SqliteError::Text() const { return "'" + file + "': " + what + ": " + message; }

// ---- SqliteStatement

SqliteStatement::~SqliteStatement() { Finalize(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _db(std::exchange(other._db, nullptr)),
      _stmt(std::exchange(other._stmt, nullptr)),
      _bindFailed(std::exchange(other._bindFailed, false)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        Finalize();
        _db = std::exchange(other._db, nullptr);
        _stmt = std::exchange(other._stmt, nullptr);
        _bindFailed = std::exchange(other._bindFailed, false);
    }
    return *this;
}

void SqliteStatement::Finalize() {
    sqlite3_finalize(_stmt);
    _stmt = nullptr;
}

void SqliteStatement::BindResult(int rc) {
    if (rc == SQLITE_OK) return;
    _bindFailed = true;
    _db->Fail(rc, "bind");
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (_stmt) BindResult(sqlite3_bind_int64(_stmt, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    if (_stmt) BindResult(sqlite3_bind_double(_stmt, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    if (_stmt) BindResult(sqlite3_bind_text64(_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

SqliteStep SqliteStatement::Step() {
    // An invalid statement's failure (prepare) is already on the connection.
    if (!_stmt || _bindFailed) return SqliteStep::Failed;
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return SqliteStep::Row;
    if (rc == SQLITE_DONE) return SqliteStep::Done;
    _db->Fail(rc, sqlite3_sql(_stmt));
    return SqliteStep::Failed;
}

bool SqliteStatement::Run() {
    SqliteStep step;
    while ((step = Step()) == SqliteStep::Row) {
    }
    Reset();
    return step == SqliteStep::Done;
}

void SqliteStatement::Reset() {
    if (!_stmt) return;
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
    _bindFailed = false;
}

SqliteType SqliteStatement::ColumnType(int column) const {
    switch (sqlite3_column_type(_stmt, column)) {
        case SQLITE_INTEGER: return SqliteType::Integer;
        case SQLITE_FLOAT: return SqliteType::Float;
        case SQLITE_TEXT: return SqliteType::Text;
        case SQLITE_BLOB: return SqliteType::Blob;
        default: return SqliteType::Null;
    }
}

std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(_stmt, column); }
int SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int(_stmt, column); }
double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(_stmt, column); }

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)));
}

// ---- SqliteDatabase

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::Close() {
    // _v2: statements still alive keep the connection until they are finalized.
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void SqliteDatabase::Fail(int rc, std::string_view what) {
    _error.code = rc & 0xff;
    _error.file = _path.string();
    _error.what = Abridged(what);
    // The connection's message is the specific one ("UNIQUE constraint failed: ...")
    // when it belongs to this failure; else the code's generic words.
    _error.message = _db && (sqlite3_errcode(_db) & 0xff) == _error.code ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
}

bool SqliteDatabase::Open(const std::filesystem::path& path, const SqliteOptions& options) {
    Close();
    _path = path;
    _error = SqliteError{};
    int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = path.string();
    // A reader of a WAL database makes a -wal and -shm it cannot remove again. With no
    // journal to read, the file alone is the whole database: open it as immutable.
    if (options.readOnly && name != ":memory:" && !HasJournalContent(path)) {
        name = FileUri(path) + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    if (!Connect(name, flags, options.busyTimeoutMs, "open")) return false;
    // SQLite opens a file it may not write read-only, silently (its journal, too).
    if (!options.readOnly && name != ":memory:") {
        const std::string journal = ReadOnlyJournal(path);
        if (sqlite3_db_readonly(_db, "main") == 1 || !journal.empty()) {
            Fail(SQLITE_READONLY, "open");
            if (!journal.empty()) _error.message += " ('" + journal + "' is read-only)";
            Close();
            return false;
        }
    }
    if (options.readOnly && !(flags & SQLITE_OPEN_URI)) {
        // A journal is read through its index (-shm), which a read-only folder cannot
        // take: the first read says whether the file can be read where it is.
        if (Prepare("PRAGMA schema_version").Step() == SqliteStep::Row) return true;
        if (!_error.IsReadOnly()) {
            Close();
            return false;
        }
        return OpenCopy(flags, options);
    }
    if (!options.readOnly) {
        // The first statements read the file's header: a file that is not a database
        // fails here (SQLITE_NOTADB), not in sqlite3_open_v2.
        if (options.wal && Prepare("PRAGMA journal_mode = WAL").Step() != SqliteStep::Row) {
            Close();
            return false;
        }
        if (options.wal && options.journalLimitBytes > 0) {
            // Pragmas take no bound values; the numbers are ours, not outside text.
            constexpr std::int64_t kPageBytes = 4096;
            const std::string limit = fmt::format("PRAGMA wal_autocheckpoint = {}; PRAGMA journal_size_limit = {};",
                                                  std::max<std::int64_t>(1, options.journalLimitBytes / kPageBytes),
                                                  options.journalLimitBytes);
            if (!Exec(limit.c_str())) {
                Close();
                return false;
            }
        }
        const char* sync = options.synchronous == SqliteSync::Full     ? "PRAGMA synchronous = FULL"
                           : options.synchronous == SqliteSync::Normal ? "PRAGMA synchronous = NORMAL"
                                                                       : nullptr;
        if (sync && !Exec(sync)) {
            Close();
            return false;
        }
    }
    return true;
}

bool SqliteDatabase::OpenCopy(int flags, const SqliteOptions& options) {
    Close();
    namespace fs = std::filesystem;
    std::error_code error;
    std::string folder = (fs::temp_directory_path(error) / "sheep-read-XXXXXX").string();
    if (error || !mkdtemp(folder.data())) {
        Fail(SQLITE_CANTOPEN, "open a private copy");
        return false;
    }
    // The copy is read into memory and its folder removed at once: a process that ends
    // without closing (a headless exit) leaves nothing behind.
    struct RemoveFolder {
        fs::path path;
        ~RemoveFolder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } remove{folder};
    const fs::path copy = remove.path / _path.filename();
    if (!fs::copy_file(_path, copy, error) || !fs::copy_file(_path.string() + "-wal", copy.string() + "-wal", error)) {
        _error = SqliteError{
            .code = SQLITE_CANTOPEN, .file = _path.string(), .what = "open a private copy", .message = error.message()};
        return false;
    }
    if (!Connect(copy.string(), flags, options.busyTimeoutMs, "open a private copy")) return false;
    sqlite3* file = std::exchange(_db, nullptr);
    if (!Connect(":memory:", SQLITE_OPEN_READWRITE, options.busyTimeoutMs, "open a private copy")) {
        sqlite3_close_v2(file);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(_db, "main", file, "main");
    const int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(_db);
    sqlite3_backup_finish(backup);
    sqlite3_close_v2(file);
    if (rc != SQLITE_DONE) {
        Fail(rc, "read a private copy");
        Close();
        return false;
    }
    // Read-only as the file it stands for: a write fails instead of changing a copy.
    if (Exec("PRAGMA query_only = ON")) return true;
    Close();
    return false;
}

bool SqliteDatabase::Connect(const std::string& name, int flags, int busyTimeoutMs, std::string_view what) {
    const int rc = sqlite3_open_v2(name.c_str(), &_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        Fail(rc, what);
        Close();
        return false;
    }
    sqlite3_busy_timeout(_db, busyTimeoutMs);
    return true;
}

Result<void, SqliteError> SqliteDatabase::MergeJournal() {
    if (!_db) return {};
    const char* file = sqlite3_db_filename(_db, "main");
    if (!file || !*file || sqlite3_db_readonly(_db, "main") != 0) return {};
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(_db, nullptr); stmt; stmt = sqlite3_next_stmt(_db, stmt))
        sqlite3_reset(stmt);
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return {};
    return Failure(
        SqliteError{.code = rc & 0xff, .file = file, .what = "merge the journal", .message = sqlite3_errmsg(_db)});
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) {
    if (_db) sqlite3_busy_timeout(_db, milliseconds);
}

bool SqliteDatabase::Exec(const char* sql) {
    if (!_db) {
        Fail(SQLITE_MISUSE, sql);
        return false;
    }
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Fail(rc, sql);
    return false;
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    if (!_db) {
        Fail(SQLITE_MISUSE, sql);
        return {};
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        Fail(rc, sql);
        sqlite3_finalize(stmt);
        return {};
    }
    return SqliteStatement(*this, stmt);
}

bool SqliteDatabase::QuickCheck() {
    SqliteStatement check = Prepare("PRAGMA quick_check(1)");
    if (check.Step() != SqliteStep::Row) return false;
    const std::string finding = check.ColumnText(0);
    if (finding == "ok") return true;
    _error =
        SqliteError{.code = SQLITE_CORRUPT, .file = _path.string(), .what = "PRAGMA quick_check", .message = finding};
    return false;
}

int SqliteDatabase::Changes() const { return _db ? sqlite3_changes(_db) : 0; }

bool SqliteDatabase::InTransaction() const { return _db && !sqlite3_get_autocommit(_db); }

void SqliteDatabase::Rollback() {
    // Not through Exec: a failed rollback must not hide the failure that led to it.
    // SQLite may have rolled back already (a full disk, an I/O error): then nothing is open.
    if (InTransaction()) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// ---- SqliteTransaction

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : _db(db) { _began = _db.Exec("BEGIN IMMEDIATE"); }

bool SqliteTransaction::Commit() {
    assert(_began && !_ended && "commit of a transaction that is not open");
    if (!_began || _ended) return false;
    if (!_db.Exec("COMMIT")) return false;
    _ended = true;
    return true;
}

void SqliteTransaction::Rollback() {
    if (!_began || _ended) return;
    _ended = true;
    _db.Rollback();
}

}  // namespace engine
