/*
 * Ties three sound components and their reference fields to string names in the global type
 * registry, so scene data can create and fill them.
 */
#include "game/sound/RegisterSoundTypes.h"

#include "base_module/windows/WindowsManager.h"
#include "engine/assets/TypeRegistry.h"
#include "game/game/GameController.h"
#include "game/sound/MatchSounds.h"
#include "game/sound/ScreenSounds.h"
#include "game/sound/SettingsToggles.h"

namespace game {

void RegisterSoundTypes() {
    auto& r = engine::TypeRegistry::Global();
    // These strings must match the authored data, as in {"type": "ScreenSounds", "windowsManager":
    // "Windows"}; renaming one here means changing the data too.
    r.Component<MatchSounds>("MatchSounds").Field("gameController", &MatchSounds::gameController);
    r.Component<ScreenSounds>("ScreenSounds").Field("windowsManager", &ScreenSounds::windowsManager);
    r.Component<SettingsToggles>("SettingsToggles")
        .Field("soundToggle", &SettingsToggles::soundToggle)
        .Field("vibroToggle", &SettingsToggles::vibroToggle);
}

}  // namespace game
