/*
 * Tells the engine's global type registry which localization and widget types exist and which of
 * their members can be authored. Each call pairs a name used in scene files with a C++ type,
 * member or enum value. The strings are therefore part of the file format, while the C++ names
 * behind them can change freely as long as the pairs stay together.
 */
#include "base_module/localization/RegisterLocalizationTypes.h"

#include "base_module/localization/LocalizationManager.h"
#include "base_module/localization/LocalizedImage.h"
#include "base_module/localization/LocalizedText.h"
#include "base_module/localization/ResourceManager.h"
#include "base_module/tools/ui/ProgressBar.h"
#include "base_module/tools/ui/ClickOperations.h"
#include "base_module/tools/ui/UIClickHandler.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace base_module {

// Belongs at start-up, before scenes or templates that use these names are read.
void RegisterLocalizationTypes() {
    auto& r = engine::TypeRegistry::Global();
    // These names are what an authored "locale" holds, as in "locale": "English". A language added
    // to SystemLanguage needs a line here before files can name it, and a line in the code table
    // of SystemLanguage.cpp before a device locale can lead to it.
    r.Enum<SystemLanguage>("SystemLanguage", {{"Afrikaans", SystemLanguage::Afrikaans},
                                              {"Arabic", SystemLanguage::Arabic},
                                              {"Basque", SystemLanguage::Basque},
                                              {"Belarusian", SystemLanguage::Belarusian},
                                              {"Bulgarian", SystemLanguage::Bulgarian},
                                              {"Catalan", SystemLanguage::Catalan},
                                              {"Chinese", SystemLanguage::Chinese},
                                              {"Czech", SystemLanguage::Czech},
                                              {"Danish", SystemLanguage::Danish},
                                              {"Dutch", SystemLanguage::Dutch},
                                              {"English", SystemLanguage::English},
                                              {"Estonian", SystemLanguage::Estonian},
                                              {"Faroese", SystemLanguage::Faroese},
                                              {"Finnish", SystemLanguage::Finnish},
                                              {"French", SystemLanguage::French},
                                              {"German", SystemLanguage::German},
                                              {"Greek", SystemLanguage::Greek},
                                              {"Hebrew", SystemLanguage::Hebrew},
                                              {"Hungarian", SystemLanguage::Hungarian},
                                              {"Icelandic", SystemLanguage::Icelandic},
                                              {"Indonesian", SystemLanguage::Indonesian},
                                              {"Italian", SystemLanguage::Italian},
                                              {"Japanese", SystemLanguage::Japanese},
                                              {"Korean", SystemLanguage::Korean},
                                              {"Latvian", SystemLanguage::Latvian},
                                              {"Lithuanian", SystemLanguage::Lithuanian},
                                              {"Norwegian", SystemLanguage::Norwegian},
                                              {"Polish", SystemLanguage::Polish},
                                              {"Portuguese", SystemLanguage::Portuguese},
                                              {"Romanian", SystemLanguage::Romanian},
                                              {"Russian", SystemLanguage::Russian},
                                              {"SerboCroatian", SystemLanguage::SerboCroatian},
                                              {"Slovak", SystemLanguage::Slovak},
                                              {"Slovenian", SystemLanguage::Slovenian},
                                              {"Spanish", SystemLanguage::Spanish},
                                              {"Swedish", SystemLanguage::Swedish},
                                              {"Thai", SystemLanguage::Thai},
                                              {"Turkish", SystemLanguage::Turkish},
                                              {"Ukrainian", SystemLanguage::Ukrainian},
                                              {"Vietnamese", SystemLanguage::Vietnamese},
                                              {"Unknown", SystemLanguage::Unknown}});
    // The element type of LocalizedImage's "images" list. An entry that leaves out a field is
    // meant to fall back on the member's initializer, which for the locale is Russian.
    r.Struct<ImageLocaleSettings>("ImageLocaleSettings")
        .Field("locale", &ImageLocaleSettings::locale)
        .Field("sprite", &ImageLocaleSettings::sprite);
    // No fields: the manager chooses its file from the device language, so there is nothing to
    // author.
    r.Component<LocalizationManager>("LocalizationManager");
    // Both fields shape what OnCreate shows: "key" selects the text and "upperCase" changes how it
    // is displayed.
    r.Component<LocalizedText>("LocalizedText")
        .Field("key", &LocalizedText::key)
        .Field("upperCase", &LocalizedText::upperCase);
    // Only the list is authored. The members dict and image are left out because OnStart fills
    // them from this list and from the object's own Image.
    r.Component<LocalizedImage>("LocalizedImage").Field("images", &LocalizedImage::images);
    // Makes the method reachable from authored click listeners, which write the two names joined
    // by a dot, "LocalizedImage.SetSprite". Renaming either string breaks the listeners that use
    // it.
    ClickOperations::Offer<LocalizedImage>("LocalizedImage", "SetSprite", &LocalizedImage::SetSprite);
    // The key is spelled "spites" in scene files as well, so changing the string here means
    // changing those files too. The lookup map is built from this list in OnCreate and is not
    // authored.
    r.Component<ResourceManager>("ResourceManager").Field("spites", &ResourceManager::spites);
    // The progress bar and the click handler below are general widgets, registered here along with
    // the localization types.
    r.Component<ProgressBar>("ProgressBar")
        .Field("background", &ProgressBar::background)
        .Field("progressBar", &ProgressBar::progressBar)
        .Field("percent", &ProgressBar::percent)
        .Field("showPercent", &ProgressBar::showPercent);
    r.Component<UIClickHandler>("UIClickHandler").Field("listeners", &UIClickHandler::listeners);
}

}  // namespace base_module
