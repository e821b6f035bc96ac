#pragma once
// RegisterProjectileTypes: makes Projectile (the hedgehog's needle) authorable. Called
// once from RegisterGameTypes (repeating it is harmless).
//
//   game::RegisterProjectileTypes();
//   // { "type": "Projectile", "speed": 8, "trail": "HeadgehogNeedle/Trail" }
namespace game {

void RegisterProjectileTypes();

}  // namespace game
