#pragma once
// SettingsStore: the persistent key-value store of the game's settings and progress.
// Typed values (32-bit int, 32-bit float, string) under string keys, kept in memory;
// Save() writes them all to `settings.db` in the data folder in one transaction.
//
//   auto& store = SettingsStore::Of(runtime);   // dataDir of the runtime
//   store.SetInt("current_level", 2);
//   store.Save();                       // false: logged, values kept, next Save retries
//
// A typed read of an absent key, or of a key holding another type, returns the default.
// Unsaved changes are saved when the store ends. An empty folder keeps no file at all.
#include "engine/store/SettingsFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.db";

    /// The store of the runtime's data folder (`config().dataDir`).
    explicit SettingsStore(Runtime& runtime);
    /// The store of `folder` (tools and tests); empty: in memory only.
    explicit SettingsStore(const std::filesystem::path& folder);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The runtime's store, made on first use.
    static SettingsStore& Of(Runtime& runtime);
    /// The current runtime's store, for a caller that holds no runtime; null without one.
    static SettingsStore* Current();

    bool HasKey(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t def) const;
    float GetFloat(std::string_view key, float def) const;
    std::string GetString(std::string_view key, std::string_view def) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every value to the file; false when it failed (the values stay in memory
    /// and the next Save writes them). True without a file. A file or folder found
    /// read-only was told of once on opening: its saves fail without another word.
    bool Save();
    bool HasUnsavedChanges() const { return _unsaved; }
    /// Merges the file's journal into it, for a process that leaves without closing
    /// (SqliteDatabase::MergeJournal).
    Result<void, SqliteError> MergeJournal();

    const SettingsTable& Entries() const { return _values; }
    /// The file behind the store; empty when it keeps none.
    std::filesystem::path FilePath() const;

private:
    template <class T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, SettingValue value);

    SettingsTable _values;
    std::unique_ptr<SettingsFile> _file;
    bool _unsaved = false;
    bool _fileRead = false;  ///< the file's entries have been merged into _values
};

}  // namespace engine
