#pragma once
// MatchFixture: a headless match in a fresh runtime. Either the shipped "GameScene"
// (real pool, enemies and level scenes) or, with Kind::Built, a main scene built here
// (pool with the pools given, the sheep, the camera rig, the controller) over level
// scenes registered in code, for checks that need no enemies. Records what the
// controller raises and when.
//
//   MatchFixture f(MatchFixture::Kind::Built);
//   f.UseLevels({{1, 1, {}}});   f.BuildLevel(1);
//   f.Start(1);  f.FramesUntil([&] { return f.finished > 0; });
#include "base_module/pool/ObjectsPool.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestRuntime.h"

#include <functional>
#include <string>
#include <vector>

namespace game {
class CameraRotator;
class GameController;
class PlayerController;
struct LevelData;
}  // namespace game

namespace game::testing {

class MatchFixture {
public:
    enum class Kind { Shipped, Built };
    static constexpr std::uint32_t kSeed = 31231242u;

    explicit MatchFixture(Kind kind, std::vector<base_module::ObjectsPool::Pool> pools = {},
                          std::uint32_t seed = kSeed);

    engine::Runtime& runtime() { return rt.runtime(); }
    /// Replaces the controller's level table.
    void UseLevels(std::vector<LevelData> levels);
    /// Registers "Level-N" built in code: 20 x 20 m of ground, the given spawn markers
    /// and (unless `withPlayerMarker` is false) a player marker at (0, 0, -5).
    void BuildLevel(std::int32_t number, std::vector<glm::vec3> spawns = {{6, 0, 6}}, bool withPlayerMarker = true);
    /// Stores `level` and calls StartGame().
    void Start(std::int32_t level);
    void Frames(int count) { rt.Frames(count); }
    /// Runs frames until `done` holds or `limit` frames passed; false on the limit.
    bool FramesUntil(const std::function<bool()>& done, int limit = 3000);

    engine::testing::TestRuntime rt;
    engine::ScriptedInput input;
    GameController* controller = nullptr;
    PlayerController* sheep = nullptr;
    CameraRotator* rotator = nullptr;

    int started = 0;
    int finished = 0;
    std::int32_t finishedLives = -1000;
    double finishedAt = -1.0;              ///< game time of the first onGameFinished
    std::vector<std::string> sceneEvents;  ///< "loaded Level-1", "unloaded Level-1"...

private:
    void BuildMainScene(engine::Scene& scene, std::vector<base_module::ObjectsPool::Pool> pools);
};

}  // namespace game::testing
