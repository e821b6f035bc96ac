#pragma once
// RegisterPlayerTypes: makes the sheep authorable: PlayerData, PlayerController,
// PlayerAnimationHandler and AimArrow. Called once from RegisterGameTypes (repeating it
// is harmless).
//
//   game::RegisterPlayerTypes();
//   // { "type": "PlayerController", "playerData": "data/PlayerData", "hornsCollider": "Sheep/Horns" }
namespace game {

void RegisterPlayerTypes();

}  // namespace game
