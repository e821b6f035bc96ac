#pragma once
// RegisterGameTypes: makes the game's components and data assets authorable in scene,
// template and data files. Call once at start-up, after the engine's Register...Types()
// and base_module::RegisterBaseModuleTypes() (repeating it is harmless).
//
//   game::RegisterGameTypes();
//   // { "type": "PlayerController", "playerData": "data/PlayerData", "hornsCollider": "Sheep/Horns" }
namespace game {

void RegisterGameTypes();

}  // namespace game
