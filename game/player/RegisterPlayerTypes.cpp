/*
 * Binds authored names to the sheep's data record and components in the global TypeRegistry; only
 * authored members are listed, while run-time state such as lives left or a pending dash stays
 * out.
 */
#include "game/player/RegisterPlayerTypes.h"

#include "engine/animation/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/data/PlayerData.h"
#include "game/player/AimArrow.h"
#include "game/player/PlayerAnimationHandler.h"
#include "game/player/PlayerController.h"
#include "game/tools/Joystick.h"

namespace game {

void RegisterPlayerTypes() {
    auto& r = engine::TypeRegistry::Global();
    // `lives` is both the starting count and the cap for hearts: with 3 authored and 2 left, a
    // heart worth 2 gives 3.
    r.Struct<PlayerData>("PlayerData")
        .Field("lives", &PlayerData::lives)
        .Field("moveDistance", &PlayerData::moveDistance)
        .Field("moveSpeed", &PlayerData::moveSpeed)
        .Field("force", &PlayerData::force)
        .Field("stunDuration", &PlayerData::stunDuration);
    // An unset `rigidbody` or `joystick` is looked up in OnCreate; an unset `playerData` leaves
    // the sheep with 0 lives, so it cannot move.
    r.Component<PlayerController>("PlayerController")
        .Field("playerData", &PlayerController::playerData)
        .Field("stunParticles", &PlayerController::stunParticles)
        .Field("rigidbody", &PlayerController::rigidbody)
        .Field("animator", &PlayerController::animator)
        .Field("renderer", &PlayerController::renderer)
        .Field("defaultColor", &PlayerController::defaultColor)
        .Field("impactPartilces", &PlayerController::impactPartilces)
        .Field("hornsCollider", &PlayerController::hornsCollider)
        .Field("joystick", &PlayerController::joystick)
        .Field("directionArrow", &PlayerController::directionArrow);
    r.Component<PlayerAnimationHandler>("PlayerAnimationHandler");
    // `maxLength` must not be negative, as std::clamp needs ordered bounds. With the defaults the
    // shaft shows only beyond 1.02 metres (`start` plus `tipReach`).
    r.Component<AimArrow>("AimArrow")
        .Field("shaft", &AimArrow::shaft)
        .Field("head", &AimArrow::head)
        .Field("start", &AimArrow::start)
        .Field("tipReach", &AimArrow::tipReach)
        .Field("maxLength", &AimArrow::maxLength);
}

}  // namespace game
