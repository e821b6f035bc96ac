#pragma once
// RegisterSoundTypes: makes MatchSounds, ScreenSounds and SettingsToggles authorable. Called
// once from RegisterGameTypes.
namespace game {

void RegisterSoundTypes();

}  // namespace game
