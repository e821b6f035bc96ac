#pragma once
// LocalizationManager: the run's table of key -> text in the device language, read from
// the resource "Localization/localizedText_ru" (Russian, Ukrainian, Belarusian) or
// "Localization/localizedText_en" (every other language). One per run; put it in the
// main scene before anything that shows text, since it loads its table on creation.
//
//   if (LocalizationManager::HasLocalizedValue("play")) ...
//   std::string title = LocalizationManager::GetLocalizedValue("level", {"7"});   // "Level 7"
//
// A key that is absent, or a text that cannot be formatted with the values, gives
// "Text with key {key} not found, args={values joined with ,}". Nothing is thrown.
#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace base_module {

class LocalizationManager : public engine::ComponentOf<LocalizationManager> {
public:
    static constexpr const char* LocalizeFileNameRu = "localizedText_ru";
    static constexpr const char* LocalizeFileNameEn = "localizedText_en";

    /// The manager in charge in this runtime; null before one is created.
    static LocalizationManager* Current();

    static bool HasLocalizedValue(std::string_view key);
    static std::string GetLocalizedValue(std::string_view key, const std::vector<std::string>& values = {});

    /// Loads the table of the device language. The table is ready from creation on, so
    /// screens opened by components created after the manager show localized texts.
    void OnCreate() override;

    /// Replaces the table with the one in "Localization/" + `fileName`; a missing or
    /// unreadable file is logged and leaves the table empty.
    void LoadLocalization(const std::string& fileName);

    std::size_t Count() const { return _localizedText.size(); }

private:
    std::unordered_map<std::string, std::string> _localizedText;
};

}  // namespace base_module
