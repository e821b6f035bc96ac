#pragma once
// Storage: typed reads and writes over the runtime's settings store, the encodings of
// booleans (1/0) and integer arrays ("3 -1 20"), and the game's four flags. Every
// write saves the store at once, so it is not for per-frame use; writes that belong
// together are saved once, under a WriteBatch. The game reaches the store only here.
//
//   if (!Storage::LicenseAgreementWasShown()) windows.Open(WindowType::License);
//   Storage::SetVibroEnabled(false);          // saved, then OnVibroEnableChanged(false)
//   auto token = Storage::OnVibroEnableChanged().Subscribe([](bool on) { ... });
//   { Storage::WriteBatch batch; Storage::SetInt("a", 1); Storage::SetInt("b", 2); }   // one save
//
// Keys lists every key the game keeps in the store; nothing else may use them.
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace base_module {

class Storage {
public:
    struct Keys {
        static constexpr std::string_view licenseAgreementShown = "license_agreement_shown";
        static constexpr std::string_view soundsEnabled = "sounds_enabled";
        static constexpr std::string_view vibroEnabled = "vibro_enabled";
        static constexpr std::string_view currentLevel = "current_level";
        /// The highest level the player has reached; choosing an earlier one keeps it.
        static constexpr std::string_view highestLevel = "highest_level";
        static constexpr std::string_view coins = "coins";
        /// Unix seconds of the last analytics visit; written without a save of its own.
        static constexpr std::string_view fsVisit = "fs_visit";
        /// 1 once the player's first dash ended the first-match hint; absent reads 0.
        static constexpr std::string_view tutorialDone = "tutorial_done";
        /// Followed by the level number in decimal ("best_stars_3", "best_stars_12"): the
        /// most stars won on that level, an integer 0..3; absent reads 0.
        static constexpr std::string_view bestStarsPrefix = "best_stars_";
    };

    /// A flag's change event: anyone may subscribe and unsubscribe, only Storage raises.
    class FlagEvent {
    public:
        engine::EventToken Subscribe(std::function<void(bool)> fn) { return _event.Subscribe(std::move(fn)); }
        template <class T, class M>
        engine::EventToken Subscribe(T* object, M T::*member) {
            return _event.Subscribe(object, member);
        }
        void Unsubscribe(engine::EventToken token) { _event.Unsubscribe(token); }
        template <class T, class M>
        void Unsubscribe(T* object, M T::*member) {
            _event.Unsubscribe(object, member);
        }

    private:
        friend class Storage;
        engine::Event<bool> _event;
    };

    /// Writes made while one lives are saved together when it ends (the outermost one,
    /// when they nest): one transaction instead of one per write, and a process killed
    /// meanwhile keeps none of them rather than some. Reads see the writes at once; the
    /// flags' events are raised at the write, before that save.
    class WriteBatch {
    public:
        WriteBatch();
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

    private:
        engine::Runtime& _runtime;
    };

    /// Shared with the caller: GetArray hands back the very default it was given.
    using IntArray = std::shared_ptr<std::vector<std::int32_t>>;

    Storage() = delete;

    static std::string GetString(std::string_view key, std::string_view def);
    static void SetString(std::string_view key, std::string_view value);
    static std::int32_t GetInt(std::string_view key, std::int32_t def);
    static void SetInt(std::string_view key, std::int32_t value);
    /// Stores the integer without a save of its own: it reaches the file with the next save.
    static void SetIntWithoutSave(std::string_view key, std::int32_t value);
    static bool HasKey(std::string_view key);
    static float GetFloat(std::string_view key, float def);
    static void SetFloat(std::string_view key, float value);
    /// True only when the stored integer is 1; an absent key gives `defValue`.
    static bool GetBool(std::string_view key, bool defValue);
    static void SetBool(std::string_view key, bool value);
    /// Absent key: `defValues` itself (may be null). A text that does not parse as
    /// space-separated integers: logged, and a new empty array.
    static IntArray GetArray(std::string_view key, IntArray defValues);
    static void SetArray(std::string_view key, std::span<const std::int32_t> array);
    /// Deletes every key of the store, progress and analytics stamp too; does not save.
    static void Clear();

    static bool LicenseAgreementWasShown();
    static void SetLicenseAgreementWasShown(bool value);
    static bool SoundsEnabled();
    static void SetSoundsEnabled(bool value);
    static bool VibroEnabled();
    static void SetVibroEnabled(bool value);
    /// Whether the first-match hint has done its job (false on a fresh install).
    static bool TutorialDone();
    static void SetTutorialDone(bool value);

    /// Raised by SetSoundsEnabled / SetVibroEnabled after the save, with the value written
    /// (also when it did not change). One per runtime.
    static FlagEvent& OnSoundEnableChanged();
    static FlagEvent& OnVibroEnableChanged();
};

}  // namespace base_module
