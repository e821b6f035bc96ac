#pragma once
// RegisterSceneryTypes: makes the reactive scenery (haystacks, trees, breakable
// obstacles) and the environment generator authorable. Call once at start-up after the
// engine's Register...Types() (repeating it is harmless).
//
//   game::RegisterSceneryTypes();
//   // {"type": "Haystack", "animator": "Haystack", "particles": "Haystack/Straw"}
namespace game {

void RegisterSceneryTypes();

}  // namespace game
