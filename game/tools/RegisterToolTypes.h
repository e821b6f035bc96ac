#pragma once
// RegisterToolTypes: makes the touch stick (Joystick and its State) authorable. Called
// once from RegisterGameTypes (repeating it is harmless).
//
//   game::RegisterToolTypes();
//   // { "type": "Joystick", "joystickBase": "Joystick/Base", "stick": "Joystick/Base/Stick" }
namespace game {

void RegisterToolTypes();

}  // namespace game
