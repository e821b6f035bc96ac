#pragma once
// SystemLanguage: the device language, numbered as platforms enumerate languages
// (English 10, Russian 30), and where this run's language comes from:
//
//   SystemLanguage lang = DeviceLanguage::Of(runtime).Get();   // --lang, else the platform
//   DeviceLanguage::SetProcessDefault(SystemLanguage::English);   // main, from --lang
//   DeviceLanguage::Of(runtime).Set(SystemLanguage::Russian); // one runtime (tests)
//
// The platform answer is the first preferred locale (engine::PreferredLocales) that
// names a known language; Unknown when none does.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class Runtime;
}

namespace base_module {

enum class SystemLanguage : std::int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    Unknown = 42,
};

/// The language of a locale code: "ru", "ru_RU.UTF-8", "uk-UA", "en_US"; Unknown for others.
SystemLanguage LanguageFromLocale(std::string_view code);

/// Reads the language from the platform (preferred locales, then $LANG).
SystemLanguage PlatformLanguage();

/// The language of one runtime: set explicitly, else the process default, else the platform.
class DeviceLanguage {
public:
    explicit DeviceLanguage(engine::Runtime&) {}
    /// The runtime's device language, made on first use.
    static DeviceLanguage& Of(engine::Runtime& runtime);
    /// The current runtime's device language, for a caller that holds no runtime; null without one.
    static DeviceLanguage* Current();

    /// The language every later runtime starts with (the app's --lang); nullopt: the platform.
    static void SetProcessDefault(std::optional<SystemLanguage> language);

    SystemLanguage Get();
    void Set(SystemLanguage language) { _language = language; }

private:
    std::optional<SystemLanguage> _language;
};

}  // namespace base_module
