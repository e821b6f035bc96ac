#pragma once
// RegisterGameTypes: makes the game's components and data assets authorable in scene,
// template and data files, with those of every module the game stands on (statistics,
// base_module, engine). Call once at start-up; repeating it is harmless.
//
//   game::RegisterGameTypes();
//   // { "type": "PlayerController", "playerData": "data/PlayerData", "hornsCollider": "Sheep/Horns" }
namespace game {

void RegisterGameTypes();

}  // namespace game
