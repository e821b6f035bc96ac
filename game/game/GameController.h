#pragma once
// GameController: runs the match. StartGame() loads "Level-N" (N = the stored level, or
// a random one of the table) on top of "GameScene", unloading the previous level first.
// When the level has loaded it places the sheep at the PlayerSpawnPoint, raises
// onGameStarted, and releases the level's enemies from the pool every 0.3 game seconds
// at random SpawnPoints while fewer than maxAnimalsAtOnce are alive. When every enemy
// has been released and none lives, a living sheep wins, the camera orbits and 4 game
// seconds later onGameFinished(lives) is raised (onGameWon at the win itself). The end
// of the sheep's death animation raises it (lives <= 0) instead: a match finishes once.
// Until tutorial_done is stored (a fresh install's first match), the animals
// start no attack before the player's first dash; from then on the level plays as
// authored (nothing dies before a dash, so no animal past the first ones is released).
//
//   controller->onGameFinished.Subscribe([](std::int32_t lives) { ... });
//   controller->StartGame();
//
// The pool must be created before this controller (it takes ObjectsPool::Current()).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}
namespace base_module {
class ObjectsPool;
}

namespace game {

class CameraRotator;
struct LevelData;
struct Levels;
enum class ObjectsType : std::int32_t;
class Enemy;
class PlayerController;
class SpawnPoint;
class UserData;

class GameController : public engine::ComponentOf<GameController> {
public:
    using ObjectsType = game::ObjectsType;

    /// Game seconds between two spawner ticks, and from the winning tick to the result.
    static constexpr float kSpawnInterval = 0.3f;
    static constexpr float kWinDelay = 4.0f;

    GameController();
    ~GameController() override;

    // Authored.
    engine::Ref<CameraRotator> cameraRotator;
    std::shared_ptr<const Levels> levels;
    engine::Ref<PlayerController> player;

    engine::Event<> onGameStarted;
    engine::Event<> onGameWon;  ///< the moment a living sheep clears the level, before the orbit's delay
    engine::Event<std::int32_t> onGameFinished;  ///< the sheep's lives at the end

    /// Starts a match on the stored level: camera reset, load, two "progress" events.
    void StartGame();
    /// Reloads the stored level; no camera reset, no events.
    void Restart();
    /// Ends the match unfinished: no more releases, the enemies back in the pool, the
    /// sheep hidden; nothing is raised. The level stays loaded for the next start.
    void StopGame();
    /// Pauses the match's clock (MatchClock): game time stands still until unpaused.
    static void SetPause(bool paused);

    /// The level last asked to load (number 0: none yet).
    const LevelData& CurrentLevel() const { return *_currentLevel; }
    /// "Level-N".
    static std::string LevelSceneName(std::int32_t number);
    /// Enemies still to release of `type` in the current level; 0 when it has none.
    std::int32_t PendingCount(ObjectsType type) const;
    /// Released enemies whose IsAlive holds (an enemy listed twice counts twice).
    int AliveCount() const;
    /// Animals the sheep still had to beat: alive ones plus those still to release.
    int AnimalsLeft() const;
    /// Enemies released in the current level, in release order (the bot and tests read it).
    const std::vector<engine::Ref<Enemy>>& Enemies() const { return _enemies; }
    bool IsSpawning() const { return _spawning.IsSet(); }

    void OnCreate() override;
    void OnDestroy() override;
    void HashState(engine::StateHasher& hasher) const override;

private:
    void LoadLevel(std::int32_t levelNumber);
    void ClearScene();
    void LoadScene(std::int32_t levelNumber);
    void SceneManagerOnSceneLoaded(engine::Scene& scene);
    void SceneManagerOnSceneUnloaded(const std::string& name);
    void SceneManagerOnSceneLoadFailed(const std::string& name, const std::string& error);
    void PlayerOnDie();
    void PlayerOnDash();
    /// Builds _enemiesSpawnCount in the order of the level's spawns; false (logged)
    /// when the level names a kind twice.
    bool BuildSpawnCounts();
    engine::Routine SpawnEnemies();
    /// One tick: true when the level is cleared (nothing alive, nothing pending).
    bool SpawnTick();
    void Win();

    base_module::ObjectsPool* _pool = nullptr;
    std::unique_ptr<LevelData> _currentLevel;  ///< never null
    std::vector<engine::Ref<SpawnPoint>> _spawnPoints;
    std::vector<std::pair<ObjectsType, std::int32_t>> _enemiesSpawnCount;
    std::vector<engine::Ref<Enemy>> _enemies;
    UserData* _userData = nullptr;
    bool _attacksHeld = false;  ///< the first match before the player's first dash

    std::vector<std::size_t> _kinds;  ///< scratch of one tick: indices of kinds left
    std::vector<SpawnPoint*> _found;  ///< scratch of the scene-loaded handler
    engine::RoutineHandle _spawning;
    engine::EventToken _loadedToken = 0;
    engine::EventToken _unloadedToken = 0;
    engine::EventToken _failedToken = 0;
    engine::Ref<PlayerController> _subscribed;
};

}  // namespace game
