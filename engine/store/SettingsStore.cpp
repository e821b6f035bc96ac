#include "engine/store/SettingsStore.h"

#include "engine/core/Runtime.h"

namespace engine {

SettingsStore::SettingsStore(Runtime& runtime) : SettingsStore(runtime.config().dataDir) {}

SettingsStore& SettingsStore::Of(Runtime& runtime) { return Service<SettingsStore>(runtime); }

SettingsStore* SettingsStore::Current() { return CurrentService<SettingsStore>(); }

SettingsStore::SettingsStore(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    _file = std::make_unique<SettingsFile>(folder / kFileName, SettingsFile::Access::ReadWrite);
    // A file that cannot be opened now leaves the store empty; the first save opens
    // it again and keeps whatever it holds under keys not set by then.
    _fileRead = _file->Open(&_values);
}

SettingsStore::~SettingsStore() {
    if (_unsaved) Save();
}

std::filesystem::path SettingsStore::FilePath() const { return _file ? _file->path() : std::filesystem::path(); }

template <class T>
const T* SettingsStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

bool SettingsStore::HasKey(std::string_view key) const { return _values.contains(key); }

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t def) const {
    const auto* v = Find<std::int32_t>(key);
    return v ? *v : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    const auto* v = Find<float>(key);
    return v ? *v : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(def);
}

void SettingsStore::Put(std::string_view key, SettingValue value) {
    auto it = _values.find(key);
    if (it == _values.end()) _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    _unsaved = true;
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _unsaved = true;
}

void SettingsStore::DeleteAll() {
    _values.clear();
    _unsaved = true;
}

Result<void, SqliteError> SettingsStore::MergeJournal() {
    if (!_file) return {};
    return _file->MergeJournal();
}

bool SettingsStore::Save() {
    if (!_file) {
        _unsaved = false;
        return true;
    }
    // A read-only file was reported when it was opened; saves then say nothing more.
    if (_file->IsReadOnly()) return false;
    if (!_file->IsOpen()) {
        // Once the file's entries are in memory, memory alone says what is stored:
        // reading them again would bring back keys deleted since.
        if (!_file->Open(_fileRead ? nullptr : &_values)) return false;
        _fileRead = true;
    }
    if (!_file->Write(_values)) {
        // Reopen on the next save: a connection that failed (read-only, disk full) may
        // stay unusable after the cause is gone.
        _file->Close();
        return false;
    }
    _unsaved = false;
    return true;
}

}  // namespace engine
