/*
 * Ties the names written in data files to C++ types and their members through the global type
 * registry. The statistics, match, enemy, scenery, window and sound groups register themselves
 * through their own functions; the player, joystick, aim arrow and projectile types are listed
 * here directly. A type or member needs an entry in one of these places before a file can name it.
 */
#include "game/RegisterGameTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PlayerData.h"
#include "game/enemies/RegisterEnemyTypes.h"
#include "game/game/RegisterMatchTypes.h"
#include "game/player/AimArrow.h"
#include "game/player/PlayerAnimationHandler.h"
#include "game/player/PlayerController.h"
#include "game/projectiles/Projectile.h"
#include "game/scenery/RegisterSceneryTypes.h"
#include "game/sound/RegisterSoundTypes.h"
#include "game/tools/Joystick.h"
#include "game/windows/RegisterWindowTypes.h"
#include "statistics/RegisterStatisticsTypes.h"

namespace game {

void RegisterGameTypes() {
    statistics::RegisterStatisticsTypes();
    RegisterMatchTypes();
    RegisterEnemyTypes();
    RegisterSceneryTypes();
    RegisterWindowTypes();
    RegisterSoundTypes();
    // Held by reference: registrations made on a copy would be lost when the function returns.
    auto& r = engine::TypeRegistry::Global();
    // PlayerData is plain data rather than a component, so it is registered as a struct. The
    // member pointers are checked at compile time: renaming a member breaks the build here, while
    // a newly added one stays out of reach of data files until it gets its own Field line.
    r.Struct<PlayerData>("PlayerData")
        .Field("lives", &PlayerData::lives)
        .Field("moveDistance", &PlayerData::moveDistance)
        .Field("moveSpeed", &PlayerData::moveSpeed)
        .Field("force", &PlayerData::force)
        .Field("stunDuration", &PlayerData::stunDuration);
    // Lists the text for each enumerator; a state added to Joystick::State needs a line here too
    // before it has a name.
    r.Enum<Joystick::State>("Joystick.State", {{"None", Joystick::State::None},
                                               {"Pressed", Joystick::State::Pressed},
                                               {"Drag", Joystick::State::Drag},
                                               {"Released", Joystick::State::Released}});
    r.Component<Joystick>("Joystick").Field("joystickBase", &Joystick::joystickBase).Field("stick", &Joystick::stick);
    // The keys repeat the member names letter for letter, impactPartilces included. Files depend
    // on the string, not on the member, so a member can be renamed in C++ while its key stays and
    // existing files keep their meaning.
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
    // Registered without fields: a file can name the component but sets no values on it through
    // this entry.
    r.Component<PlayerAnimationHandler>("PlayerAnimationHandler");
    r.Component<AimArrow>("AimArrow")
        .Field("shaft", &AimArrow::shaft)
        .Field("head", &AimArrow::head)
        .Field("start", &AimArrow::start)
        .Field("tipReach", &AimArrow::tipReach)
        .Field("maxLength", &AimArrow::maxLength);
    r.Component<Projectile>("Projectile").Field("speed", &Projectile::speed).Field("trail", &Projectile::trail);
}

}  // namespace game
