/*
 * Drives a match mostly through notifications: a start clears the old enemies and unloads the
 * previous level, the unload handler loads the stored one, and the load handler starts the spawn
 * routine. That routine works through _enemiesSpawnCount tick by tick until nothing is pending or
 * alive. The load path turns on _currentLevel->number, where 0 means there is no level to unload.
 * OnCreate has to run before a start, because it makes the subscriptions and fetches the pool.
 */
#include "game/game/GameController.h"

#include "base_module/extensions/Extensions.h"
#include "base_module/pool/ObjectsPool.h"
#include "base_module/storage/Storage.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Time.h"
#include "game/data/LevelData.h"
#include "game/data/Levels.h"
#include "game/enemies/Enemy.h"
#include "game/game/CameraRotator.h"
#include "game/player/MatchClock.h"
#include "game/game/PlayerSpawnPoint.h"
#include "game/game/SpawnPoint.h"
#include "game/player/PlayerController.h"
#include "game/user/UserData.h"
#include "statistics/StatEvents.h"
#include "statistics/Statistic.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr const char* kMainScene = "GameScene";

}  // namespace

GameController::GameController() : _currentLevel(std::make_unique<LevelData>()), _userData(UserData::Current()) {}

GameController::~GameController() = default;

std::string GameController::LevelSceneName(std::int32_t number) { return fmt::format("Level-{}", number); }

void GameController::OnCreate() {
    _pool = base_module::ObjectsPool::Current();
    if (!_pool)
        engine::Log::Error(engine::LogTag::Match,
                           "GameController: no ObjectsPool was created before it; no enemy can be released");
    auto& scenes = *engine::SceneManager::Current();
    _loadedToken = scenes.onSceneLoaded.Subscribe([this](engine::Scene& s) { SceneManagerOnSceneLoaded(s); });
    _unloadedToken = scenes.onSceneUnloaded.Subscribe([this](const std::string& n) { SceneManagerOnSceneUnloaded(n); });
    _failedToken = scenes.onSceneLoadFailed.Subscribe(
        [this](const std::string& n, const std::string& e) { SceneManagerOnSceneLoadFailed(n, e); });
    if (player) {
        player->onDie.Subscribe(this, &GameController::PlayerOnDie);
        player->onDash.Subscribe(this, &GameController::PlayerOnDash);
        // Keeps the player the handlers were added to, so OnDestroy unsubscribes from that one
        // even if the public player field has been reassigned since.
        _subscribed = player;
    } else {
        engine::Log::Error(engine::LogTag::Match, "GameController on '{}': no player assigned", sceneObject().Path());
    }
    if (!levels)
        engine::Log::Error(engine::LogTag::Match, "GameController on '{}': no levels assigned", sceneObject().Path());
}

void GameController::OnDestroy() {
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) {
        scenes->onSceneLoaded.Unsubscribe(_loadedToken);
        scenes->onSceneUnloaded.Unsubscribe(_unloadedToken);
        scenes->onSceneLoadFailed.Unsubscribe(_failedToken);
    }
    if (_subscribed) {
        _subscribed->onDie.Unsubscribe(this, &GameController::PlayerOnDie);
        _subscribed->onDash.Unsubscribe(this, &GameController::PlayerOnDash);
    }
}

void GameController::StartGame() {
    if (cameraRotator) cameraRotator->ResetRotation();
    LoadLevel(_userData->CurrentLevel());
    using statistics::StatEvents;
    using statistics::Statistic;
    const std::string group(StatEvents::ProgressGroup);
    Statistic::SendEvent(group, std::string(StatEvents::ProgressLoadLevel), {Statistic::Type::AppMetrica});
    // fmt::runtime moves the format check from compile time to run time: a pattern that does not
    // fit one integer argument throws here when a match starts.
    Statistic::SendEvent(group,
                         fmt::format(fmt::runtime(StatEvents::ProgressLoadLevelNumber), _userData->CurrentLevel()),
                         {Statistic::Type::AppMetrica});
}

void GameController::Restart() { LoadLevel(_userData->CurrentLevel()); }

void GameController::StopGame() {
    ClearScene();
    if (player) player->SetActive(false);
}

void GameController::SetPause(bool paused) { MatchClock::Current()->SetPaused(paused); }

void GameController::LoadLevel(std::int32_t levelNumber) {
    ClearScene();
    // With number 0 no unload notification would come to continue the start, so the load is
    // requested here. This is the only path that uses levelNumber.
    if (_currentLevel->number == 0) {
        LoadScene(levelNumber);
        return;
    }
    // The next level is loaded from the unload notification, for the level stored then.
    engine::SceneManager::Current()->UnloadScene(LevelSceneName(_currentLevel->number));
}

void GameController::ClearScene() {
    // The spawner has to stop before the enemies go, or a later tick could release more of them or
    // take the emptied arena for a win. Stopping it also cancels a result still waiting out
    // kWinDelay.
    StopAllRoutines();
    _spawning = {};
    // Only those still out: one that died is back in the pool already (an enemy reused
    // within the level stands twice), and asking again only fills the log with refusals.
    for (engine::Ref<Enemy>& enemy : _enemies)
        if (enemy && enemy->sceneObject().activeSelf()) enemy->Deactivate();
    _enemies.clear();
}

void GameController::LoadScene(std::int32_t levelNumber) {
    if (!levels) {
        engine::Log::Error(engine::LogTag::Match, "GameController: no level table; level {} cannot be loaded",
                           levelNumber);
        return;
    }
    *_currentLevel = levels->GetLevel(levelNumber);
    if (_currentLevel->number == 0) return;  // an empty table has said so
    engine::SceneManager::Current()->LoadScene(LevelSceneName(_currentLevel->number));
}

// Every unload notification is taken for the previous level's, whatever its name, so no other
// scene may be unloaded while this controller is subscribed.
void GameController::SceneManagerOnSceneUnloaded(const std::string&) { LoadScene(_userData->CurrentLevel()); }

void GameController::SceneManagerOnSceneLoadFailed(const std::string& name, const std::string&) {
    // The scene manager has logged why. A level that never loaded must not be unloaded
    // by the next start (no unload notification would ever come): load it directly then.
    if (_currentLevel->number != 0 && name == LevelSceneName(_currentLevel->number)) _currentLevel->number = 0;
}

void GameController::SceneManagerOnSceneLoaded(engine::Scene& scene) {
    // The main scene is not a level, so its own load notification must not begin a match.
    if (scene.name() == kMainScene) return;
    auto& scenes = *engine::SceneManager::Current();
    _found.clear();
    scenes.FindComponents<SpawnPoint>(_found);
    // The raw pointers serve only within this call; the spawner draws from the Refs, which are
    // kept for the whole level.
    _spawnPoints.assign(_found.begin(), _found.end());
    if (_spawnPoints.empty()) {
        engine::Log::Warning(engine::LogTag::Match, "scene '{}' has no SpawnPoint; the match does not begin",
                             scene.name());
        return;
    }
    const auto* start = scenes.FindComponent<PlayerSpawnPoint>();
    if (player) player->Initialize(start ? start->transform().Position() : glm::vec3(0.0f));
    // A refused level leaves the count list empty. Starting the spawner on it would make the first
    // tick report a cleared level and win at once.
    if (!BuildSpawnCounts()) return;
    // A new player reads the first match's hint in peace: nothing attacks before the first dash.
    _attacksHeld = !base_module::Storage::TutorialDone();
    // The clamp comes before the cast because a negative count turned into size_t would ask for an
    // enormous reserve. The doubled figure is only room set aside, not a limit on releases.
    _enemies.reserve(static_cast<std::size_t>(std::max(0, _currentLevel->MaxEnemiesCount())) * 2);
    _kinds.reserve(_enemiesSpawnCount.size());
    _spawning = StartRoutine(SpawnEnemies());
    onGameStarted.Raise();
}

bool GameController::BuildSpawnCounts() {
    _enemiesSpawnCount.clear();
    for (const AnimalsSpawn& spawn : _currentLevel->animalSpawns) {
        // The list is searched by kind, so a kind may stand in it only once: with two entries
        // PendingCount would return the first count and miss the second.
        for (const auto& [type, count] : _enemiesSpawnCount)
            if (type == spawn.type) {
                engine::Log::Error(engine::LogTag::Match,
                                   "level {}: kind {} stands twice in animalSpawns; the match does not begin",
                                   _currentLevel->number, ObjectsTypeName(spawn.type));
                _enemiesSpawnCount.clear();
                return false;
            }
        _enemiesSpawnCount.emplace_back(spawn.type, spawn.count);
    }
    return true;
}

int GameController::AliveCount() const {
    int alive = 0;
    for (const engine::Ref<Enemy>& enemy : _enemies)
        if (enemy && enemy->IsAlive()) ++alive;
    return alive;
}

int GameController::AnimalsLeft() const {
    int left = 0;
    // Each released enemy once: one the pool handed out again stands twice in the list.
    for (std::size_t i = 0; i < _enemies.size(); ++i) {
        const Enemy* enemy = _enemies[i].Get();
        if (!enemy || !enemy->IsAlive()) continue;
        // With A, B, A in the list and both alive, the third entry finds A at index 0 and is
        // passed over, giving 2; three still pending make the result 5.
        bool listedBefore = false;
        for (std::size_t j = 0; j < i && !listedBefore; ++j) listedBefore = _enemies[j].Get() == enemy;
        if (!listedBefore) ++left;
    }
    // A negative authored count adds nothing instead of lowering the total, in line with
    // SpawnTick, which draws only kinds whose count is above 0.
    for (const auto& [kind, count] : _enemiesSpawnCount) left += std::max(count, 0);
    return left;
}

std::int32_t GameController::PendingCount(ObjectsType type) const {
    for (const auto& [kind, count] : _enemiesSpawnCount)
        if (kind == type) return count;
    return 0;
}

engine::Routine GameController::SpawnEnemies() {
    // Puts the first tick after the load handler has finished, so the listeners of onGameStarted
    // run before any enemy is released.
    co_await engine::EndOfFrame{};
    while (!SpawnTick()) co_await engine::Seconds{kSpawnInterval};
    // The sheep died with (or after) the last enemy: the match is lost, and the end of
    // its death animation reports it through PlayerOnDie.
    if (player && !player->IsAlive()) {
        _spawning = {};
        co_return;
    }
    Win();
    co_await engine::Seconds{kWinDelay};
    // Cleared before the event, so its listeners find IsSpawning() false. Until here it stays
    // true, through the win delay as well.
    _spawning = {};
    onGameFinished.Raise(player ? player->Lives() : 0);
}

// Releases at most one enemy per call. With maxAnimalsAtOnce at 3, a tick that finds 3 alive only
// waits; once one has died, the next tick finds 2 and fills the gap. False means "call again",
// whether or not anything was released.
bool GameController::SpawnTick() {
    const int alive = AliveCount();
    _kinds.clear();
    for (std::size_t i = 0; i < _enemiesSpawnCount.size(); ++i)
        if (_enemiesSpawnCount[i].second > 0) _kinds.push_back(i);
    if (alive == 0 && _kinds.empty()) return true;
    if (alive >= _currentLevel->maxAnimalsAtOnce || _kinds.empty()) return false;

    // _kinds lists each remaining kind once, so the draw ignores how many are left: nine of one
    // kind and one of another give two entries. The names bind by reference, so lowering count
    // changes the stored list. That happens before the pool is asked, so a kind it cannot supply
    // runs out instead of being tried forever.
    auto& [type, count] = _enemiesSpawnCount[base_module::Extensions::Random(_kinds)];
    SpawnPoint* at = base_module::Extensions::Random(_spawnPoints).Get();
    --count;
    Enemy* enemy = nullptr;
    if (_pool && at) enemy = _pool->SpawnObject<Enemy>(static_cast<std::int32_t>(type), at->position(), {0, 0, 0});
    if (!enemy) {
        // Counted as released and dead, so the level can still end.
        engine::Log::Error(engine::LogTag::Match,
                           "level {}: the pool handed out no {} (pool id {}); that enemy is skipped",
                           _currentLevel->number, ObjectsTypeName(type), static_cast<int>(type));
        return false;
    }
    enemy->Initialize(player.Get());
    // An enemy reused from the pool can still carry the hold of an earlier match, so the value is
    // written in both cases, true and false.
    enemy->HoldAttacks(_attacksHeld);
    _enemies.emplace_back(enemy);
    return false;
}

void GameController::Win() {
    if (player) player->Win();
    if (cameraRotator) cameraRotator->StartRotate();
    onGameWon.Raise();
}

void GameController::PlayerOnDash() {
    // Only the first dash of a held match gets past this line. Clearing the flag also covers
    // enemies released later, because SpawnTick hands it on to each of them.
    if (!_attacksHeld) return;
    _attacksHeld = false;
    for (engine::Ref<Enemy>& enemy : _enemies)
        if (enemy) enemy->HoldAttacks(false);
}

// This is the lost match's report. SpawnEnemies returns without raising when it finds the sheep
// dead after the last enemy, so that case is not reported twice.
void GameController::PlayerOnDie() { onGameFinished.Raise(player ? player->Lives() : 0); }

void GameController::HashState(engine::StateHasher& hasher) const {
    hasher.Add(static_cast<std::int64_t>(_currentLevel->number));
    hasher.Add(static_cast<std::int64_t>(_enemies.size()));
    // The kinds themselves are left out: their order follows the level's spawn table, and the
    // level number is already in the hash.
    for (const auto& [type, count] : _enemiesSpawnCount) hasher.Add(static_cast<std::int64_t>(count));
}

}  // namespace game
