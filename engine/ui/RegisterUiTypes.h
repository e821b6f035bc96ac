#pragma once
// Registers the authored fields of the UI types, so screens can be written as JSON
// templates. Call once at start-up (again is harmless):
//
//   engine::RegisterUiTypes();
//
//   { "name": "Play", "components": [
//       { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [300, 90] },
//       { "type": "Image", "sprite": "button", "imageType": "Sliced", "color": "#ffcc00" },
//       { "type": "Button", "interactable": true } ] }
namespace engine {

void RegisterUiTypes();

}  // namespace engine
