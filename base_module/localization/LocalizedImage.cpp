/*
 * Swaps the sprite of an image for the one that fits the device language. OnStart turns the
 * authored list into a map and looks up the Image, and SetSprite relies on both, so it has to run
 * after OnStart.
 */
#include "base_module/localization/LocalizedImage.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

#include <fmt/format.h>

#include <stdexcept>

namespace base_module {

void LocalizedImage::OnStart() {
    // Filled apart from dict, so a duplicate language throws while dict is still unchanged.
    std::map<SystemLanguage, std::shared_ptr<const engine::Sprite>> built;
    for (const auto& entry : images)
        if (!built.emplace(entry.locale, entry.sprite).second)
            throw std::invalid_argument(fmt::format("An item with the same key has already been added: language {}",
                                                    static_cast<int>(entry.locale)));
    dict = std::move(built);
    image = GetComponent<engine::Image>();
}

void LocalizedImage::SetSprite() {
    SystemLanguage language = DeviceLanguage::Current()->Get();
    // A device set to French with English and Russian sprites shows the Russian one.
    if (!dict.count(language)) language = SystemLanguage::Russian;
    auto it = dict.find(language);
    if (it == dict.end())
        throw std::out_of_range(fmt::format("'{}': LocalizedImage has no sprite for language {} nor for Russian",
                                            sceneObject().Path(), static_cast<int>(DeviceLanguage::Current()->Get())));
    if (engine::Image* target = image.Get()) target->SetOverrideSprite(it->second);
}

}  // namespace base_module
