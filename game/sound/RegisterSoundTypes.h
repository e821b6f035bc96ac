#pragma once
// RegisterSoundTypes: makes MatchSounds and ScreenSounds authorable in scenes. Called
// once from RegisterGameTypes.
namespace game {

void RegisterSoundTypes();

}  // namespace game
