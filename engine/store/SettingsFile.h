#pragma once
// SettingsFile: the SQLite file behind the settings store (`settings.db`). Reads the
// whole table and writes the whole table in one transaction; WAL journal, every value
// bound. SettingsStore owns one; tools read one directly (read-only).
//
//   SettingsFile file(dir / "settings.db", SettingsFile::Access::ReadWrite);
//   SettingsTable table;
//   if (file.Open(&table)) file.Write(table);
//
// A file that is not a database or not a settings store is moved aside (read-write) to
// `settings.db.corrupt-<time>` and a fresh one takes its place; a damaged journal is
// copied aside there before what comes before the damage is read. A file or folder
// that cannot be written is read read-only: one warning, and writes then fail quietly.
#include "engine/core/LogThrottle.h"
#include "engine/store/SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SettingValue = std::variant<std::int32_t, float, std::string>;
using SettingsTable = std::map<std::string, SettingValue, std::less<>>;

/// "int", "float" or "string": the type names of the file and of tools.
std::string_view SettingTypeName(const SettingValue& value);

class SettingsFile {
public:
    enum class Access { ReadWrite, ReadOnly };

    SettingsFile(std::filesystem::path path, Access access);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    /// Opens the file (read-write: creates it, its folder and its schema when missing)
    /// and, with `into`, adds every stored entry whose key `into` does not hold yet.
    /// False, with an error logged, when the file cannot be used now.
    bool Open(SettingsTable* into);
    bool IsOpen() const { return _db.IsOpen(); }
    /// Replaces the stored table with `table` in one transaction; false (error logged,
    /// nothing of it applied) on failure, or without a word when the file is read-only.
    bool Write(const SettingsTable& table);
    /// Opened read-write but found read-only: what it holds is read, nothing is saved.
    bool IsReadOnly() const { return _readOnly; }
    /// The journal merged into the file (SqliteDatabase::MergeJournal).
    Result<void, SqliteError> MergeJournal() { return _db.MergeJournal(); }
    void Close();

    const std::filesystem::path& path() const { return _path; }

private:
    enum class Outcome { Ok, NotAStore, ReadOnly, NotNow, Failed };
    Outcome OpenAndCheck();
    Outcome Read(SettingsTable& into);
    bool CreateSchema();
    Outcome Classify();
    bool Writable() const { return _access == Access::ReadWrite && !_readOnly; }
    Outcome Fail();
    Outcome Reject(std::string problem);
    bool MoveAside();

    std::filesystem::path _path;
    Access _access;
    SqliteDatabase _db;
    bool _hasTable = false;
    bool _readOnly = false;  ///< read-write was asked for, but the file or folder cannot be written
    std::string _problem;    ///< why the file is not a settings store
    LogThrottle _failures;   ///< save failures, told once a minute each
};

}  // namespace engine
