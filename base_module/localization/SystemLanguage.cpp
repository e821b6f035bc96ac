/*
 * Works out which language the game should use and remembers it. LanguageFromLocale maps one
 * locale code to a language, PlatformLanguage applies it to the device's preferred locales, and
 * DeviceLanguage::Get stores the result on first use. A process-wide default, when set, takes the
 * place of the platform's answer.
 */
#include "base_module/localization/SystemLanguage.h"

#include "engine/core/Service.h"
#include "engine/device/SystemLocale.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace base_module {

DeviceLanguage& DeviceLanguage::Of(engine::Runtime& runtime) { return engine::Service<DeviceLanguage>(runtime); }

DeviceLanguage* DeviceLanguage::Current() { return engine::CurrentService<DeviceLanguage>(); }

namespace {

// One value shared by every runtime in the process, whereas each DeviceLanguage keeps its own
// remembered answer. It starts out unset.
std::optional<SystemLanguage>& ProcessDefault() {
    static std::optional<SystemLanguage> language;
    return language;
}

struct CodeLanguage {
    const char* code;
    SystemLanguage language;
};

// ISO 639-1 codes (and the old "iw", "in" of some platforms).
constexpr CodeLanguage kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

}  // namespace

// "pt_BR.UTF-8" is cut at the underscore to "pt" and gives Portuguese. A code without a separator
// is used whole, and an empty or unlisted one gives Unknown.
SystemLanguage LanguageFromLocale(std::string_view code) {
    // The language is the part before the territory, encoding or modifier.
    const auto end = code.find_first_of("_-.@");
    std::string language(code.substr(0, end));
    // The table is in lower case, so "EN-us" has to become "en" to match. The lambda takes
    // unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole code must match: "fil" does not pass for "fi".
    for (const auto& entry : kCodes)
        if (language == entry.code) return entry.language;
    return SystemLanguage::Unknown;
}

SystemLanguage PlatformLanguage() {
    // Goes through the locales in the order given and skips those the table lacks, so "ga_IE"
    // followed by "fr_FR" gives French.
    for (const std::string& code : engine::PreferredLocales())
        if (const SystemLanguage found = LanguageFromLocale(code); found != SystemLanguage::Unknown) return found;
    return SystemLanguage::Unknown;
}

// Affects each DeviceLanguage that has not yet answered Get; one that has keeps its language.
// Passing nullopt returns later first calls to the platform's locales.
void DeviceLanguage::SetProcessDefault(std::optional<SystemLanguage> language) { ProcessDefault() = language; }

SystemLanguage DeviceLanguage::Get() {
    // Decided once and then kept, even when the result is Unknown, so a locale changed during the
    // run is not picked up by this object.
    if (!_language) _language = ProcessDefault() ? *ProcessDefault() : PlatformLanguage();
    return *_language;
}

}  // namespace base_module
