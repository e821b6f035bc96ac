/*
 * Keeps the localized text table of the run and answers key lookups through static functions that
 * reach the manager holding the slot. On creation a manager claims that slot, picks a file name
 * from the device language and fills its table from the parsed file. Lookups then read that table
 * and pass the text through CompositeFormat, so nothing is found until a manager has been created.
 */
#include "base_module/localization/LocalizationManager.h"

#include "base_module/localization/CompositeFormat.h"
#include "base_module/localization/LocalizedData.h"
#include "base_module/localization/SystemLanguage.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace base_module {
namespace {

using Slot = engine::InstanceSlot<LocalizationManager, engine::InstanceRule::FirstWins>;

}  // namespace

LocalizationManager* LocalizationManager::Current() { return Slot::Current(); }

// With no manager in charge this answers false, the same as for an absent key.
bool LocalizationManager::HasLocalizedValue(std::string_view key) {
    const LocalizationManager* manager = Current();
    return manager && manager->_localizedText.count(std::string(key)) > 0;
}

// The check comes first because it covers both a null manager and a key that at() would throw on.
// A text that cannot be formatted is logged, then falls through to the not-found text: "Level {1}"
// with "7" under key "level" returns "Text with key level not found, args=7".
std::string LocalizationManager::GetLocalizedValue(std::string_view key, const std::vector<std::string>& values) {
    if (HasLocalizedValue(key)) {
        std::string out;
        if (CompositeFormat(Current()->_localizedText.at(std::string(key)), values, out)) return out;
        engine::Log::Error(engine::LogTag::Localization, "Localization exception {}, values={}", key,
                           fmt::join(values, ","));
    }
    return fmt::format("Text with key {} not found, args={}", key, fmt::join(values, ","));
}

void LocalizationManager::OnCreate() {
    // The first manager keeps the slot. A later one destroys its whole scene object and returns
    // before loading a table.
    if (!Slot::Claim(*this)) {
        engine::Destroy(sceneObject());
        return;
    }
    if (!sceneObject().Parent()) engine::KeepAcrossLoads(sceneObject());

    switch (DeviceLanguage::Current()->Get()) {
        case SystemLanguage::Russian:
        case SystemLanguage::Ukrainian:
        case SystemLanguage::Belarusian: LoadLocalization(LocalizeFileNameRu); break;
        default: LoadLocalization(LocalizeFileNameEn);
    }
}

void LocalizationManager::LoadLocalization(const std::string& fileName) {
    // Emptied before reading, so that either early return below leaves no texts of the previous
    // language behind.
    _localizedText = {};
    const std::string path = "Localization/" + fileName;
    auto& assets = *engine::AssetDatabase::Current();
    const engine::Result<std::string> text = assets.ReadText(path + ".json");
    if (!text) {
        engine::Log::Error(engine::LogTag::Localization, "Cannot find localize file! {}", fileName);
        return;
    }
    engine::Result<LocalizedData::LocalizationData> data = LocalizedData::Parse(*text);
    if (!data) {
        engine::Log::Error(engine::LogTag::Localization, "{}.json: {}; no texts loaded", path, data.error());
        return;
    }
    for (auto& item : data->items) {
        // The first entry of a key wins: a second "play" is skipped with a warning, and so is an
        // entry with an empty key.
        if (item.key.empty() || _localizedText.count(item.key)) {
            engine::Log::Warning(engine::LogTag::Localization, "Key {} is already exist", item.key);
            continue;
        }
        _localizedText.emplace(std::move(item.key), std::move(item.value));
    }
}

}  // namespace base_module
