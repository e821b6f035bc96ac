/*
 * Binds Projectile's private speed and trail to authored field names, which compiles only because
 * Projectile befriends this function.
 */
#include "game/projectiles/RegisterProjectileTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/TrailRenderer.h"
#include "game/projectiles/Projectile.h"

namespace game {

void RegisterProjectileTypes() {
    auto& r = engine::TypeRegistry::Global();
    r.Component<Projectile>("Projectile").Field("speed", &Projectile::speed).Field("trail", &Projectile::trail);
}

}  // namespace game
