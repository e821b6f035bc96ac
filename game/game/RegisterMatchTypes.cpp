/*
 * Binds the names used in authored scenes and data to the match's C++ types and members, all in
 * the global TypeRegistry. The level table goes in from the inside out (enum, spawn entry, level,
 * table), followed by the scene components.
 */
#include "game/game/RegisterMatchTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/data/Levels.h"
#include "game/game/CameraRotator.h"
#include "game/game/GameController.h"
#include "game/game/PlayerSpawnPoint.h"
#include "game/game/SpawnPoint.h"
#include "game/player/PlayerController.h"

namespace game {

void RegisterMatchTypes() {
    auto& r = engine::TypeRegistry::Global();
    // These strings are the spellings authored data must use, "Headgehog" included; changing one
    // here orphans the data that still carries it.
    r.Enum<ObjectsType>("GameController.ObjectsType", {{"Wolf", ObjectsType::Wolf},
                                                       {"Fox", ObjectsType::Fox},
                                                       {"Headgehog", ObjectsType::Headgehog},
                                                       {"HeadgehogNeedle", ObjectsType::HeadgehogNeedle},
                                                       {"Bear", ObjectsType::Bear}});
    // The struct supplies its own MendAuthored and CheckAuthored, so the rules for authored values
    // live with the type and not in this list. LevelData does the same.
    r.Struct<AnimalsSpawn>("AnimalsSpawn")
        .Field("type", &AnimalsSpawn::type)
        .Field("count", &AnimalsSpawn::count)
        .Mend(&AnimalsSpawn::MendAuthored)
        .Validate(&AnimalsSpawn::CheckAuthored);
    r.Struct<LevelData>("LevelData")
        .Field("number", &LevelData::number)
        .Field("maxAnimalsAtOnce", &LevelData::maxAnimalsAtOnce)
        .Field("animalSpawns", &LevelData::animalSpawns)
        .Mend(&LevelData::MendAuthored)
        .Validate(&LevelData::CheckAuthored);
    r.Struct<Levels>("Levels").Field("levelsData", &Levels::levelsData);
    // Neither marker has fields to author: what counts is where its scene object stands.
    r.Component<SpawnPoint>("SpawnPoint");
    r.Component<PlayerSpawnPoint>("PlayerSpawnPoint");
    r.Component<CameraRotator>("CameraRotator")
        .Field("follower", &CameraRotator::follower)
        .Field("target", &CameraRotator::target)
        .Field("rotateCameraSize", &CameraRotator::rotateCameraSize)
        .Field("rotateSpeed", &CameraRotator::rotateSpeed);
    r.Component<GameController>("GameController")
        .Field("cameraRotator", &GameController::cameraRotator)
        .Field("levels", &GameController::levels)
        .Field("player", &GameController::player);
}

}  // namespace game
