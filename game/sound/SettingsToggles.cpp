/*
 * Copies the stored sound and vibration flags into two optional toggles, then writes each flip
 * back.
 */
#include "game/sound/SettingsToggles.h"

#include "base_module/storage/Storage.h"

namespace game {

void SettingsToggles::OnCreate() {
    using base_module::Storage;
    if (engine::Toggle* sound = soundToggle.Get()) {
        // Set silently and before subscribing, so showing the stored value does not store it
        // again.
        sound->SetIsOnWithoutNotify(Storage::SoundsEnabled());
        sound->onValueChanged.Subscribe([](bool on) { Storage::SetSoundsEnabled(on); });
    }
    if (engine::Toggle* vibro = vibroToggle.Get()) {
        vibro->SetIsOnWithoutNotify(Storage::VibroEnabled());
        vibro->onValueChanged.Subscribe([](bool on) { Storage::SetVibroEnabled(on); });
    }
}

}  // namespace game
