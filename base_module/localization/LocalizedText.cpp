/*
 * Puts localized text on the Text component of the same object. SetText and Append fetch the text
 * from LocalizationManager, and both reach the label through Label, which warns when there is
 * none.
 */
#include "base_module/localization/LocalizedText.h"

#include "base_module/localization/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace base_module {

void LocalizedText::OnCreate() { SetText(key); }

void LocalizedText::SetText(std::string_view textKey) {
    // Without this check a missing key would replace the authored text with the not-found message.
    if (!LocalizationManager::HasLocalizedValue(textKey)) return;
    Show(LocalizationManager::GetLocalizedValue(textKey));
}

void LocalizedText::Append(std::string_view value, std::string_view delimeter) {
    // Built afresh from the table, so a second call replaces the earlier suffix instead of adding
    // to it.
    std::string text = LocalizationManager::GetLocalizedValue(key);
    // Raised before the suffix is joined, so the delimiter and value keep their own case.
    if (upperCase) text = engine::Utf8::ToUpper(text);
    text.append(delimeter).append(value);
    if (engine::Text* label = Label()) label->SetText(text);
}

void LocalizedText::Show(const std::string& text) {
    if (engine::Text* label = Label()) label->SetText(upperCase ? engine::Utf8::ToUpper(text) : text);
}

engine::Text* LocalizedText::Label() const {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label)
        engine::Log::Warning(engine::LogTag::Localization, "'{}': LocalizedText needs a Text on the same object",
                             sceneObject().Path());
    return label;
}

}  // namespace base_module
