#pragma once
// SqliteDatabase: the one way into SQLite. A connection opened with its pragmas, fixed SQL
// run as it is, prepared statements with every value bound, and a transaction that rolls
// back unless committed. Each failure is kept (file, what failed, SQLite's result code
// and words), so a caller can tell a damaged file from a lock or a full disk.
//
//   SqliteDatabase db;
//   if (!db.Open(path, {.busyTimeoutMs = 100, .wal = true, .synchronous = SqliteSync::Full}))
//       return db.lastError().IsNotADatabase() ? MoveAside() : Fail(db.lastError().Text());
//   SqliteTransaction transaction(db);
//   SqliteStatement insert = db.Prepare("INSERT INTO settings (key, value) VALUES (?1, ?2)");
//   insert.Bind(1, key).Bind(2, value);
//   if (!transaction.began() || !insert.Run() || !transaction.Commit()) Log(db.lastError().Text());
//
// Values go in through Bind only: never format a value into SQL text.
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteDatabase;

/// The most recent failure of a connection (or of one of its statements).
struct SqliteError {
    int code = 0;         ///< SQLite's primary result code (SQLITE_BUSY, SQLITE_CORRUPT... of sqlite3.h); 0: none
    std::string file;     ///< the database's path as opened
    std::string what;     ///< what failed: "open", "bind", or the SQL of the statement
    std::string message;  ///< SQLite's words, e.g. "database is locked"

    /// SQLITE_CORRUPT or SQLITE_NOTADB: the file is damaged or is no database at all.
    bool IsNotADatabase() const;
    /// SQLITE_BUSY or SQLITE_LOCKED: another connection holds the lock (try again later).
    bool IsLocked() const;
    /// SQLITE_FULL: the disk (or the database's size limit) is full.
    bool IsDiskFull() const;
    /// SQLITE_IOERR: the disk refused a read, write or the journal's index (on a full
    /// disk the index cannot be made: "disk I/O error").
    bool IsIoError() const;
    /// SQLITE_READONLY, SQLITE_PERM or SQLITE_CANTOPEN: the file or its folder cannot be
    /// written (or, with nothing there, not created).
    bool IsReadOnly() const;
    /// SQLITE_ERROR: SQL that does not fit the file, e.g. a table without a named column.
    bool IsSqlError() const;
    /// "'<file>': <what>: <message>", for log lines and tools.
    std::string Text() const;
};

enum class SqliteSync { Default, Normal, Full };

/// How a connection is opened. Pragmas apply to read-write connections only.
struct SqliteOptions {
    /// Never creates or writes the file. Read-write fails (SQLITE_READONLY) on a file,
    /// -wal or -shm that cannot be written, rather than giving a connection whose writes
    /// will fail.
    bool readOnly = false;
    /// Milliseconds a statement waits for another connection's lock before SQLITE_BUSY.
    int busyTimeoutMs = 0;
    bool wal = false;  ///< PRAGMA journal_mode = WAL (a killed writer leaves the last commit whole)
    /// With `wal`: bytes the journal may reach before a commit merges it into the file,
    /// and that it is cut back to then (wal_autocheckpoint, journal_size_limit); 0 keeps
    /// SQLite's defaults (a merge at 1000 pages, never cut back: 4 MB and more).
    std::int64_t journalLimitBytes = 0;
    SqliteSync synchronous = SqliteSync::Default;  ///< PRAGMA synchronous
};

enum class SqliteStep { Row, Done, Failed };
enum class SqliteType { Integer, Float, Text, Blob, Null };

/// A prepared statement of one connection; move-only, finalized when it goes. Bind
/// indexes count from 1 (the N of `?N`); column indexes from 0. A bind that fails makes
/// the next Step fail, so a value is never silently replaced by NULL.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// False when preparing it failed (the failure is the connection's lastError).
    bool valid() const { return _stmt != nullptr; }
    explicit operator bool() const { return valid(); }

    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, int value) { return Bind(index, std::int64_t{value}); }
    SqliteStatement& Bind(int index, double value);
    /// The text is copied: it need not outlive the call.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }

    /// The next row, the end, or a failure (recorded on the connection).
    SqliteStep Step();
    /// Steps to the end, then resets and clears the bindings; true when it ended cleanly.
    bool Run();
    /// Ready to run again with new bindings (after reading rows).
    void Reset();

    SqliteType ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    int ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    /// The column's text, every byte of it; empty for NULL.
    std::string ColumnText(int column) const;

private:
    friend class SqliteDatabase;
    SqliteStatement(SqliteDatabase& db, sqlite3_stmt* stmt) : _db(&db), _stmt(stmt) {}
    void Finalize();
    void BindResult(int rc);

    SqliteDatabase* _db = nullptr;
    sqlite3_stmt* _stmt = nullptr;
    bool _bindFailed = false;
};

/// One connection. Not movable: its statements point at it, and it must outlive them.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Opens `path` (":memory:" for a private in-memory database) and applies `options`.
    /// False, with lastError set and the connection closed, on failure: a file that is
    /// not a database shows here as IsNotADatabase() when a pragma first reads it.
    /// Read-only, a database whose journal cannot be read in its folder (a read-only
    /// folder without the journal's index) is read from a private copy, held in memory.
    bool Open(const std::filesystem::path& path, const SqliteOptions& options);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    /// Merges the write-ahead log into the file and empties it, as closing the last
    /// connection does: for a process that ends without closing, so the next start finds
    /// every commit in the file itself and none left to a journal that may be damaged
    /// meanwhile. The connection stays open; its statements are reset (one stepped but not
    /// reset is a reader, which keeps the log from being emptied). Nothing to do for a
    /// closed, in-memory or read-only database. When it fails the commits stay in the log.
    Result<void, SqliteError> MergeJournal();
    /// Milliseconds later statements wait for another connection's lock.
    void SetBusyTimeout(int milliseconds);

    /// Runs fixed SQL (one or more statements, no values); false on failure.
    bool Exec(const char* sql);
    /// Prepares one statement; an invalid one on failure.
    SqliteStatement Prepare(std::string_view sql);

    /// PRAGMA quick_check: every page of the file read and its structure checked. False
    /// on damage (lastError SQLITE_CORRUPT with SQLite's first finding) or failure.
    bool QuickCheck();

    /// Rows changed by the most recent INSERT, UPDATE or DELETE.
    int Changes() const;
    /// True inside an explicit transaction (BEGIN without its COMMIT or ROLLBACK yet).
    bool InTransaction() const;

    const SqliteError& lastError() const { return _error; }
    const std::filesystem::path& path() const { return _path; }

private:
    friend class SqliteStatement;
    friend class SqliteTransaction;
    void Fail(int rc, std::string_view what);
    void Rollback();
    bool OpenCopy(int flags, const SqliteOptions& options);
    bool Connect(const std::string& name, int flags, int busyTimeoutMs, std::string_view what);

    sqlite3* _db = nullptr;
    std::filesystem::path _path;
    SqliteError _error;
};

/// BEGIN IMMEDIATE on construction (the write lock taken now, waiting up to the busy
/// timeout); rolled back when it goes without a Commit.
///
///   SqliteTransaction transaction(db);
///   if (!transaction.began() || !Apply(db) || !transaction.Commit()) return Fail(db.lastError());
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db);
    ~SqliteTransaction() { Rollback(); }
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    bool began() const { return _began; }
    /// False on failure (lastError set); the transaction then still rolls back.
    bool Commit();
    /// Undoes the transaction now (when it has not ended); lastError keeps the cause.
    void Rollback();

private:
    SqliteDatabase& _db;
    bool _began = false;
    bool _ended = false;
};

/// True when `path` holds bytes that cannot be a database: shorter than SQLite's 100-byte
/// header, or not starting with it. Checked before opening: SQLite itself deletes the
/// `-wal` of such a file, and with it what the journal still held.
bool HasDamagedHeader(const std::filesystem::path& path);

/// Renames a damaged database with its `-wal` and `-shm` to `<path>.corrupt-<UTC time>`
/// (`-2`, `-3`... when taken), all together: a fresh file must never replay the old
/// journal. Returns the new name of the database; when it could not be moved whole,
/// nothing is moved.
Result<std::filesystem::path, std::error_code> MoveDatabaseAside(const std::filesystem::path& path);

/// Copies the database and its `-wal` to `AsideName(path)` (and `-wal`), leaving them in
/// place. Returns the copy's name; on a failure no copy is left.
Result<std::filesystem::path, std::error_code> CopyDatabaseAside(const std::filesystem::path& path);

}  // namespace engine
