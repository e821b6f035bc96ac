#include "game/sound/RegisterSoundTypes.h"

#include "base_module/windows/WindowsManager.h"
#include "engine/assets/TypeRegistry.h"
#include "game/game/GameController.h"
#include "game/sound/MatchSounds.h"
#include "game/sound/ScreenSounds.h"

namespace game {

void RegisterSoundTypes() {
    auto& r = engine::TypeRegistry::Global();
    r.Component<MatchSounds>("MatchSounds").Field("gameController", &MatchSounds::gameController);
    r.Component<ScreenSounds>("ScreenSounds").Field("windowsManager", &ScreenSounds::windowsManager);
}

}  // namespace game
