/*
 * Looks up sprites by a name that ignores ASCII case. OnCreate builds the map from the authored
 * list under lower-case names, and GetSprite lowers the requested name the same way before
 * searching.
 */
#include "base_module/localization/ResourceManager.h"

#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"

#include <fmt/format.h>

#include <stdexcept>

namespace base_module {

namespace {

// Sprite names are ASCII in this game's atlas; Unicode lower case is not needed.
std::string Lower(std::string_view text) {
    std::string out(text);
    // "Star_On" becomes "star_on"; bytes outside A to Z pass through unchanged.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

using Slot = engine::InstanceSlot<ResourceManager, engine::InstanceRule::LatestWins>;

}  // namespace

ResourceManager* ResourceManager::Current() { return Slot::Current(); }

void ResourceManager::OnCreate() {
    std::map<std::string, std::shared_ptr<const engine::Sprite>> sprites;
    for (const auto& sprite : std::vector(spites)) {
        // Empty entries in the authored list are skipped, since the name is read from the sprite
        // itself.
        if (!sprite) continue;
        if (!sprites.emplace(Lower(sprite->name), sprite).second)
            throw std::invalid_argument(
                fmt::format("An item with the same key has already been added: sprite '{}'", Lower(sprite->name)));
    }
    // Reached once every name has proved unique. A throw above leaves the table empty and the slot
    // with its earlier holder.
    _sprites = std::move(sprites);
    Slot::Claim(*this);
    if (!sceneObject().Parent()) engine::KeepAcrossLoads(sceneObject());
}

std::shared_ptr<const engine::Sprite> ResourceManager::GetSprite(std::string_view name) const {
    const std::string key = Lower(name);
    auto it = _sprites.find(key);
    if (it != _sprites.end()) return it->second;
    // The warning shows the lowered key, not the spelling the caller used.
    engine::Log::Warning(engine::LogTag::Localization, "Can`t find sprite with key: {}", key);
    return nullptr;
}

}  // namespace base_module
