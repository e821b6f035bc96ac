#pragma once
// SettingsToggles: the player's sound and vibration switches, bound to the stored flags
// (Storage::SoundsEnabled, Storage::VibroEnabled). They show the stored values when the
// screen opens, and a flip is stored at once (the flag's change event then tells the
// audio). Put one on any screen that offers the switches.
//
//   {"type": "SettingsToggles", "soundToggle": "Lobby/Settings/Sound", "vibroToggle": "Lobby/Settings/Vibration"}
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

namespace game {

class SettingsToggles : public engine::ComponentOf<SettingsToggles> {
public:
    engine::Ref<engine::Toggle> soundToggle;  ///< authored
    engine::Ref<engine::Toggle> vibroToggle;  ///< authored

    void OnCreate() override;
};

}  // namespace game
