#pragma once
// RegisterMatchTypes: makes the match flow authorable: the level table (Levels,
// LevelData, AnimalsSpawn, GameController.ObjectsType), the markers, the victory camera
// and GameController. Call once at start-up with the other Register...Types().
//
//   game::RegisterMatchTypes();
//   // { "type": "GameController", "levels": "data/Levels", "player": "Sheep", "cameraRotator": "CameraRig" }
namespace game {

void RegisterMatchTypes();

}  // namespace game
