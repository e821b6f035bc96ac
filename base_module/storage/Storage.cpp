/*
 * Keeps typed settings in the current runtime's settings store and decides when they are saved.
 * Apart from SetIntWithoutSave, the setters hand their value to the store and then call Save,
 * which saves at once or, while a WriteBatch is open, leaves a mark for the outermost batch to act
 * on. Booleans travel through the integer calls and integer arrays through the string calls. The
 * batch count, the mark and the two flag events sit together in StorageState, one per runtime.
 */
#include "base_module/storage/Storage.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/SettingsStore.h"

#include <fmt/format.h>

#include <charconv>

namespace base_module {
namespace {

// The flags' events and the open batches live with the runtime, so no listener or
// batch outlives its test or world.
struct StorageState {
    explicit StorageState(engine::Runtime&) {}
    Storage::FlagEvent soundEnableChanged;
    Storage::FlagEvent vibroEnableChanged;
    int openBatches = 0;
    bool batchWrote = false;
};

engine::SettingsStore& Store() { return *engine::SettingsStore::Current(); }
StorageState& State() { return engine::Service<StorageState>(engine::Runtime::Current()); }

// A write's save: now, or when the open batch ends.
void Save() {
    StorageState& state = State();
    // The mark does not count writes: ten of them inside a batch still end in one save.
    if (state.openBatches > 0) state.batchWrote = true;
    else
        Store().Save();
}

// Every piece between single spaces must be a whole decimal 32-bit integer.
bool ParseIntArray(std::string_view text, std::vector<std::int32_t>& out) {
    // Traced on "3 -1 20": the pieces [0,1), [2,4) and [5,7) give 3, -1 and 20, and the last one
    // ends at the text's size.
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        std::int32_t value = 0;
        const auto [stop, error] = std::from_chars(first, last, value);
        // Rejects an empty piece (empty text, a doubled or trailing space), a number outside 32
        // bits, and leftover characters as in "12a". Numbers read before the bad piece stay in
        // `out`.
        if (first == last || error != std::errc() || stop != last) return false;
        out.push_back(value);
        if (end == text.size()) return true;
        start = end + 1;
    }
}

}  // namespace

// The runtime is remembered so that the destructor closes the batch where it was opened, whichever
// runtime is current by then.
Storage::WriteBatch::WriteBatch() : _runtime(engine::Runtime::Current()) {
    ++engine::Service<StorageState>(_runtime).openBatches;
}

Storage::WriteBatch::~WriteBatch() {
    StorageState& state = engine::Service<StorageState>(_runtime);
    // An inner batch only lowers the count and leaves the mark for the outer one. A batch that saw
    // nothing but SetIntWithoutSave or Clear has no mark and saves nothing.
    if (--state.openBatches > 0 || !state.batchWrote) return;
    // Without this reset a later batch with no writes would save again.
    state.batchWrote = false;
    engine::SettingsStore::Of(_runtime).Save();
}

std::string Storage::GetString(std::string_view key, std::string_view def) { return Store().GetString(key, def); }

void Storage::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    Save();
}

std::int32_t Storage::GetInt(std::string_view key, std::int32_t def) { return Store().GetInt(key, def); }

void Storage::SetInt(std::string_view key, std::int32_t value) {
    Store().SetInt(key, value);
    Save();
}

void Storage::SetIntWithoutSave(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

bool Storage::HasKey(std::string_view key) { return Store().HasKey(key); }

float Storage::GetFloat(std::string_view key, float def) { return Store().GetFloat(key, def); }

void Storage::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
    Save();
}

// The default is encoded as 1 or 0 as well, so an absent key goes through the same comparison as a
// stored one.
bool Storage::GetBool(std::string_view key, bool defValue) { return GetInt(key, defValue ? 1 : 0) == 1; }

void Storage::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

Storage::IntArray Storage::GetArray(std::string_view key, IntArray defValues) {
    engine::SettingsStore& store = Store();
    if (!store.HasKey(key)) return defValues;
    auto values = std::make_shared<std::vector<std::int32_t>>();
    if (!ParseIntArray(store.GetString(key, ""), *values)) {
        engine::Log::Info(engine::LogTag::Storage, "Problem with parse int array");
        // A new array, because `values` may already hold the numbers before the bad piece: "3 x"
        // leaves a 3 in it.
        return std::make_shared<std::vector<std::int32_t>>();
    }
    return values;
}

void Storage::SetArray(std::string_view key, std::span<const std::int32_t> array) {
    SetString(key, fmt::format("{}", fmt::join(array, " ")));
}

void Storage::Clear() { Store().DeleteAll(); }

bool Storage::LicenseAgreementWasShown() { return GetBool(Keys::licenseAgreementShown, false); }
void Storage::SetLicenseAgreementWasShown(bool value) { SetBool(Keys::licenseAgreementShown, value); }

bool Storage::TutorialDone() { return GetBool(Keys::tutorialDone, false); }
void Storage::SetTutorialDone(bool value) { SetBool(Keys::tutorialDone, value); }

bool Storage::SoundsEnabled() { return GetBool(Keys::soundsEnabled, true); }
void Storage::SetSoundsEnabled(bool value) {
    // The write comes first, so a listener that calls SoundsEnabled() during the event reads the
    // new value.
    SetBool(Keys::soundsEnabled, value);
    OnSoundEnableChanged()._event.Raise(value);
}

bool Storage::VibroEnabled() { return GetBool(Keys::vibroEnabled, true); }
void Storage::SetVibroEnabled(bool value) {
    SetBool(Keys::vibroEnabled, value);
    OnVibroEnableChanged()._event.Raise(value);
}

Storage::FlagEvent& Storage::OnSoundEnableChanged() { return State().soundEnableChanged; }
Storage::FlagEvent& Storage::OnVibroEnableChanged() { return State().vibroEnableChanged; }

}  // namespace base_module
