/*
 * Turns the player's arena into one where enemies can hunt and be struck. The constructor marks
 * the walkable ground and the obstacles, then fills an object pool from the enemy templates and
 * gives it to the scene. Spawn takes enemies from that pool and points them at the sheep, and the
 * strike helpers drive the sheep's dash through scripted aiming, frame by frame.
 */
#include "tests/game/enemies/EnemyFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshSource.h"
#include "game/RegisterGameTypes.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {

namespace {

// Names that the scene lacks are skipped without a failure. The ground box is centred at -0.1 and
// 0.2 thick, so its top lies at height 0.
void MarkNavigation(engine::Scene& scene) {
    if (engine::SceneObject* ground = scene.Find("Arena/Ground")) {
        auto& floor = ground->AddComponent<engine::NavMeshSource>();
        floor.center = {0, -0.1f, 0};
        floor.size = {10, 0.2f, 10};  // the plane primitive is 10 x 10 before its scale
    }
    for (const char* obstacle :
         {"Arena/WallNorth", "Arena/WallSouth", "Arena/WallEast", "Arena/WallWest", "Arena/SpikeWall"})
        if (engine::SceneObject* o = scene.Find(obstacle))
            o->AddComponent<engine::NavMeshSource>().area = engine::NavArea::Obstacle;
}

}  // namespace

EnemyFixture::EnemyFixture(bool withNeedles) {
    game::RegisterGameTypes();
    if (!scene) return;
    MarkNavigation(*scene);

    auto& assets = engine::AssetDatabase::Of(runtime());
    // Detached, so the table is filled before creation, as GameScene fills it.
    auto owned = std::make_unique<engine::SceneObject>("Pool");
    // This raw pointer stays valid after the move below: only ownership passes to the scene, the
    // object itself does not move.
    pool = &owned->AddComponent<base_module::ObjectsPool>();
    const std::pair<ObjectsType, int> kinds[] = {{ObjectsType::Wolf, 2},
                                                 {ObjectsType::Fox, 1},
                                                 {ObjectsType::Headgehog, 1},
                                                 {ObjectsType::HeadgehogNeedle, 3},
                                                 {ObjectsType::Bear, 1}};
    for (auto [kind, size] : kinds) {
        if (kind == ObjectsType::HeadgehogNeedle && !withNeedles) continue;
        auto t = assets.LoadTemplate(std::string("templates/enemies/") + ObjectsTypeName(kind));
        if (!t) ADD_FAILURE() << t.error();
        // A template that fails to load is reported but still gets its entry, with a null
        // template, so the remaining kinds are set up too.
        pool->Pools.push_back({static_cast<std::int32_t>(kind), t ? *t : nullptr, size});
    }
    scene->AddRoot(std::move(owned));
}

Enemy* EnemyFixture::Spawn(ObjectsType kind, const glm::vec3& position) {
    Enemy* enemy = pool->SpawnObject<Enemy>(static_cast<std::int32_t>(kind), position, {0, 0, 0});
    if (!enemy) {
        ADD_FAILURE() << "the pool handed out no " << ObjectsTypeName(kind);
        return nullptr;
    }
    enemy->Initialize(sheep);
    return enemy;
}

// The first loop waits for the dash to become able to hurt, the second for that to end. Each gives
// up after 180 frames without failing the test, so the caller has to check the outcome.
void EnemyFixture::StrikeFrom(const Enemy& enemy, float distance) {
    const glm::vec3 at = enemy.transform().Position();
    sheep->Initialize({at.x, 0.0f, at.z - distance});
    Frames(1);
    Aim(kUp, 1.0f);
    Release();
    // The strike lands within a few physics steps of a 15 m/s dash.
    for (int i = 0; i < 180 && !sheep->CanDamage(); ++i) Frames(1);
    for (int i = 0; i < 180 && sheep->CanDamage(); ++i) Frames(1);
}

Enemy* EnemyFixture::SpawnAndStrike(ObjectsType kind) {
    Start({0, 0, -4});
    Enemy* enemy = Spawn(kind, {0, 0, 0});
    if (enemy) StrikeFrom(*enemy, 3.0f);
    return enemy;
}

// Whole frames are run, so the wait may overshoot by part of a frame. Game time has to be
// advancing, or the loop has no end.
void EnemyFixture::Seconds(float seconds) {
    const double until = engine::Time::GameTime() + seconds;
    while (engine::Time::GameTime() < until) Frames(1);
}

}  // namespace game::testing
