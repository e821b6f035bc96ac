#pragma once
// Registers the localization types (LocalizationManager, LocalizedText, LocalizedImage
// with ImageLocaleSettings and SystemLanguage, ResourceManager) and the shared UI
// widgets (ProgressBar, UIClickHandler), so scenes and templates can author them.
namespace base_module {
void RegisterLocalizationTypes();
}
