/*
 * Brings up "GameScene" in a fresh runtime, from the assets or from a builder registered here,
 * then keeps pointers to the controller and to the sheep and camera rotator it refers to. Handlers
 * subscribed in the constructor fill the counters and the event list, and tests wait on those
 * through FramesUntil. UseLevels and BuildLevel prepare what Start will play, so they belong
 * before it. When setup fails, `controller` stays null and a test has to check it before calling
 * the other helpers.
 */
#include "tests/game/game/MatchFixture.h"

#include "base_module/camera/CameraFollower.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/render/Camera.h"
#include "game/RegisterGameTypes.h"
#include "game/data/LevelData.h"
#include "game/data/Levels.h"
#include "game/game/CameraRotator.h"
#include "game/game/GameController.h"
#include "game/game/PlayerSpawnPoint.h"
#include "game/game/SpawnPoint.h"
#include "game/player/PlayerController.h"
#include "game/user/UserData.h"
#include "statistics/Statistic.h"
#include "tests/game/player/ArenaFixture.h"

#include <gtest/gtest.h>

namespace game::testing {

// Failures are reported with ADD_FAILURE and an early return, because gtest's ASSERT macros cannot
// be used in a constructor. The test body therefore still runs after a failed setup.
MatchFixture::MatchFixture(Kind kind, std::vector<base_module::ObjectsPool::Pool> pools, std::uint32_t seed)
    : rt({.seed = seed}) {
    game::RegisterGameTypes();
    engine::InputSystem::Of(runtime()).SetSource(&input);
    auto& scenes = runtime().scenes();
    // Subscribed ahead of the first load so that no scene event is missed. The handlers hold
    // `this`, so the fixture must stay at one address.
    scenes.onSceneLoaded.Subscribe([this](engine::Scene& s) { sceneEvents.push_back("loaded " + s.name()); });
    scenes.onSceneUnloaded.Subscribe([this](const std::string& n) { sceneEvents.push_back("unloaded " + n); });
    // The closure is not mutable, so each run copies the pool list and the scene can be built
    // again from the same one.
    if (kind == Kind::Built)
        scenes.RegisterBuilder("GameScene", [this, pools = std::move(pools)](engine::Scene& scene) -> engine::Result<> {
            BuildMainScene(scene, pools);
            return {};
        });
    if (const engine::Result<> loaded = scenes.LoadSceneNow("GameScene"); !loaded) {
        ADD_FAILURE() << loaded.error();
        return;
    }
    // The shipped scene opens its first screen over the arena; these matches are driven
    // directly, and a screen left over them would take every press the stick should see.
    if (auto* windows = scenes.FindComponent<base_module::WindowsManager>()) windows->sceneObject().SetActive(false);
    controller = scenes.FindComponent<GameController>();
    if (!controller) {
        ADD_FAILURE() << "GameScene has no GameController";
        return;
    }
    sheep = controller->player.Get();
    rotator = controller->cameraRotator.Get();
    controller->onGameStarted.Subscribe([this] { ++started; });
    controller->onGameFinished.Subscribe([this](std::int32_t lives) {
        // `finished` counts every raise, while the lives and the time come from the first one
        // only; a second raise gives a count of 2 and leaves both values alone.
        if (finished++ == 0) {
            finishedLives = lives;
            finishedAt = engine::Time::GameTime();
        }
    });
}

// The parts are added in the order they refer to each other: the sheep, then the rig that follows
// it, then the controller that points to both. If the sheep cannot be built, the function stops
// before adding a controller, and the constructor then reports that as well.
void MatchFixture::BuildMainScene(engine::Scene& scene, std::vector<base_module::ObjectsPool::Pool> pools) {
    auto& assets = engine::AssetDatabase::Of(runtime());
    auto pool = std::make_unique<engine::SceneObject>("ObjectsPool");
    pool->AddComponent<base_module::ObjectsPool>().Pools = std::move(pools);
    scene.AddRoot(std::move(pool));

    auto sheepTemplate = assets.LoadTemplate("templates/Sheep");
    // A failed template load is passed on as a failed build, so the one check below covers both
    // steps.
    auto built = sheepTemplate ? assets.Build(**sheepTemplate) : engine::Failure(sheepTemplate.error());
    if (!built) {
        ADD_FAILURE() << built.error();
        return;
    }
    std::unique_ptr<engine::SceneObject> sheepObject = std::move(*built);
    // Taken before ownership moves to the scene. Moving the unique_ptr does not move the object,
    // so this pointer and the ones into the rig stay valid.
    auto* player = sheepObject->GetComponent<PlayerController>();
    engine::SceneObject& sheepRef = scene.AddRoot(std::move(sheepObject));

    auto rig = std::make_unique<engine::SceneObject>("CameraRig");
    rig->transform().SetPosition({0, 20, -14});
    rig->AddComponent<engine::Camera>().orthographicSize = 12.0f;
    auto& follower = rig->AddComponent<base_module::CameraFollower>();
    follower.followTarget = &sheepRef.transform();
    auto& cameraRotator = rig->AddComponent<CameraRotator>();
    cameraRotator.follower = &follower;
    cameraRotator.target = &sheepRef.transform();
    cameraRotator.rotateCameraSize = 6.0f;
    cameraRotator.rotateSpeed = 30.0f;
    CameraRotator* rotatorPtr = &cameraRotator;
    scene.AddRoot(std::move(rig));

    auto game = std::make_unique<engine::SceneObject>("GameController");
    auto& gc = game->AddComponent<GameController>();
    gc.player = player;
    gc.cameraRotator = rotatorPtr;
    // The table starts empty; a test supplies its own through UseLevels.
    gc.levels = std::make_shared<Levels>();
    scene.AddRoot(std::move(game));
}

// Puts a new table in place of the old one instead of editing it, so other holders of the shared
// table see no change.
void MatchFixture::UseLevels(std::vector<LevelData> levels) {
    auto table = std::make_shared<Levels>();
    table->levelsData = std::move(levels);
    controller->levels = table;
}

// Nothing is built here: the builder keeps its own copy of the spawns and runs when a scene of
// that name is loaded, so the registration must come before that load.
void MatchFixture::BuildLevel(std::int32_t number, std::vector<glm::vec3> spawns, bool withPlayerMarker) {
    runtime().scenes().RegisterBuilder(
        GameController::LevelSceneName(number),
        [spawns = std::move(spawns), withPlayerMarker](engine::Scene& scene) -> engine::Result<> {
            auto ground = std::make_unique<engine::SceneObject>("Ground");
            auto& source = ground->AddComponent<engine::NavMeshSource>();
            // A box 0.2 m high centred at y = -0.1 has its top at y = 0, the height of the default
            // markers. It spans -10 to 10 in x and z.
            source.center = {0, -0.1f, 0};
            source.size = {20, 0.2f, 20};
            scene.AddRoot(std::move(ground));
            for (std::size_t i = 0; i < spawns.size(); ++i) {
                auto marker = std::make_unique<engine::SceneObject>("Spawn-" + std::to_string(i + 1));
                marker->transform().SetPosition(spawns[i]);
                marker->AddComponent<SpawnPoint>();
                scene.AddRoot(std::move(marker));
            }
            if (withPlayerMarker) {
                auto start = std::make_unique<engine::SceneObject>("PlayerStart");
                start->transform().SetPosition({0, 0, -5});
                start->AddComponent<PlayerSpawnPoint>();
                scene.AddRoot(std::move(start));
            }
            return {};
        });
}

void MatchFixture::Start(std::int32_t level) {
    // StartGame takes no level argument, so the number has to be stored first.
    UserData::Current()->SetCurrentLevel(level);
    controller->StartGame();
}

// The condition is tested before each frame, so one that already holds costs no frames. The last
// test after the loop catches one that the final frame made true.
bool MatchFixture::FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        rt.Frames(1);
    }
    return done();
}

}  // namespace game::testing
