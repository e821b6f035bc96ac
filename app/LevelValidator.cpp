/*
 * Checks the level table, the object pools of the main scene and the scene of each level, and
 * writes a line for each problem. ValidateLevels reads the table and the pools, compares them in
 * CheckTable, then gives every numbered level to CheckScene, which loads it and tests its markers
 * against the navmesh. CheckLevelTable does the table part alone, on data from the caller. One
 * Report per call counts the lines, and that count decides the result; most checks carry on after
 * a problem so that one call shows more than the first.
 */
#include "app/LevelValidator.h"

#include "app/RunSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationWorld.h"
#include "game/data/Levels.h"
#include "game/enemies/Enemy.h"
#include "game/game/GameController.h"
#include "game/game/PlayerSpawnPoint.h"
#include "game/game/SpawnPoint.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace app {

namespace {

constexpr float kMarkerTolerance = 0.5f;  // metres a marker may stand off the mesh
// A smaller step finds narrower passages, but the work grows with its square: 80 m at 0.5 m gives
// 160 x 160 = 25600 points.
constexpr float kGridStep = 0.5f;         // metres between the points of the walk search
constexpr float kSearchHalfSize = 40.0f;  // metres; every arena fits inside
constexpr const char* kGameSceneFile = "scenes/GameScene.json";

// Writes each problem at once and counts it. The checks return no verdict of their own: a problem
// matters to the result only by passing through here.
class Report {
public:
    explicit Report(std::ostream& out) : _out(out) {}
    template <class... A>
    void Problem(fmt::format_string<A...> f, A&&... a) {
        _out << fmt::format(f, std::forward<A>(a)...) << '\n';
        ++_count;
    }
    int count() const { return _count; }

private:
    std::ostream& _out;
    int _count = 0;
};

// The members of `parent` named `key` when it is an array; a problem line (and none)
// when it is something else. An absent member is an empty list.
const nlohmann::json* ListAt(const nlohmann::json& parent, const char* key, const std::string& where, Report& report) {
    // Static, so the pointer returned for an absent member stays valid after the call. Callers
    // test for null in their loop condition: a member of the wrong type is reported once here and
    // its loop then runs zero times.
    static const nlohmann::json kNone = nlohmann::json::array();
    auto it = parent.find(key);
    if (it == parent.end()) return &kNone;
    if (it->is_array()) return &*it;
    report.Problem("GameScene: {}: {}/{}: expected an array, got {}", kGameSceneFile, where, key, it->type_name());
    return nullptr;
}

// Pool id -> template path, read from the ObjectsPool of the main scene's file. Read as
// plain JSON (the scene is not built), so every shape is checked here.
std::map<int, std::string> PoolTemplates(const nlohmann::json& scene, Report& report) {
    std::map<int, std::string> pools;
    if (!scene.is_object()) {
        report.Problem("GameScene: {}: /: expected an object with \"objects\", got {}", kGameSceneFile,
                       scene.type_name());
        return pools;
    }
    const nlohmann::json* objects = ListAt(scene, "objects", "", report);
    for (std::size_t i = 0; objects && i < objects->size(); ++i) {
        const std::string object = fmt::format("/objects/{}", i);
        if (!(*objects)[i].is_object()) {
            report.Problem("GameScene: {}: {}: expected an object", kGameSceneFile, object);
            continue;
        }
        const nlohmann::json* components = ListAt((*objects)[i], "components", object, report);
        for (std::size_t k = 0; components && k < components->size(); ++k) {
            const nlohmann::json& component = (*components)[k];
            const std::string where = fmt::format("{}/components/{}", object, k);
            if (!component.is_object()) {
                report.Problem("GameScene: {}: {}: expected an object", kGameSceneFile, where);
                continue;
            }
            auto type = component.find("type");
            if (type == component.end() || !type->is_string()) {
                report.Problem("GameScene: {}: {}/type: expected a string naming the component type", kGameSceneFile,
                               where);
                continue;
            }
            if (*type != "ObjectsPool") continue;
            const nlohmann::json* list = ListAt(component, "Pools", where, report);
            for (std::size_t p = 0; list && p < list->size(); ++p) {
                const nlohmann::json& pool = (*list)[p];
                const auto id = pool.is_object() ? pool.find("id") : pool.end();
                const auto path = pool.is_object() ? pool.find("template") : pool.end();
                // The order of these tests matters: an iterator may be dereferenced only after it
                // is known not to be end(). The range is checked on the JSON number before
                // get<int>, so an id of 2147483648 is refused instead of being cut to fit.
                if (!pool.is_object() || id == pool.end() || !id->is_number_integer() || path == pool.end() ||
                    !path->is_string() || *id < 0 || *id > std::numeric_limits<int>::max()) {
                    report.Problem(R"(GameScene: {}: {}/Pools/{}: expected {{"id": a pool id, "template": a path}})",
                                   kGameSceneFile, where, p);
                    continue;
                }
                // An id that is listed again replaces the path read before it.
                pools[id->get<int>()] = path->get<std::string>();
            }
        }
    }
    // Comes when no entry was usable, whatever the cause, so it can follow more exact lines about
    // the same file.
    if (pools.empty()) report.Problem("GameScene: no ObjectsPool with pools");
    return pools;
}

void CheckTable(const game::Levels& levels, const std::map<int, std::string>& pools, engine::Runtime& rt,
                Report& report) {
    std::set<int> numbers;
    // Kept across levels, unlike `kinds` below: a template is built once, however many levels use
    // it.
    std::set<int> checkedTemplates;
    for (std::size_t i = 0; i < levels.levelsData.size(); ++i) {
        const game::LevelData& level = levels.levelsData[i];
        if (level.number == 0) report.Problem("data/Levels: levelsData/{}: number 0 (it means no level)", i);
        if (!numbers.insert(level.number).second)
            report.Problem("data/Levels: levelsData/{}: number {} stands twice; only the first is played", i,
                           level.number);
        if (level.MaxEnemiesCount() > 0 && level.maxAnimalsAtOnce < 1)
            report.Problem("level {}: maxAnimalsAtOnce {} releases nothing, the level never ends", level.number,
                           level.maxAnimalsAtOnce);
        // New for each level, since the same kind may appear in many levels but only once in each.
        std::set<game::ObjectsType> kinds;
        for (const game::AnimalsSpawn& spawn : level.animalSpawns) {
            const char* name = game::ObjectsTypeName(spawn.type);
            if (!kinds.insert(spawn.type).second) report.Problem("level {}: kind {} stands twice", level.number, name);
            if (spawn.type == game::ObjectsType::HeadgehogNeedle)
                report.Problem("level {}: {} is a projectile, not an enemy", level.number, name);
            // The enum's numeric value is the pool id. This is the link between the level table
            // and the pools in the main scene, so renumbering the enum means changing the scene's
            // ids as well.
            const int id = static_cast<int>(spawn.type);
            auto pool = pools.find(id);
            if (pool == pools.end()) {
                report.Problem("level {}: kind {} has no pool (id {}) in GameScene", level.number, name, id);
                continue;
            }
            // The insert fails for an id seen before, so a broken template is reported once, under
            // the first level that uses it.
            if (!checkedTemplates.insert(id).second) continue;
            auto& assets = engine::AssetDatabase::Of(rt);
            const auto t = assets.LoadTemplate(pool->second);
            // A failed load is passed on as a failed build, so the test below reports either
            // error. Building the copy lets the Enemy be found on a child object as well as on the
            // root.
            const auto copy = t ? assets.Build(**t) : engine::Failure(t.error());
            if (!copy)
                report.Problem("level {}: kind {}: template '{}': {}", level.number, name, pool->second, copy.error());
            else if (!(*copy)->GetComponentInChildren<game::Enemy>(true))
                report.Problem("level {}: kind {}: template '{}' has no Enemy", level.number, name, pool->second);
        }
    }
}

// `onMesh` is set only on success. Callers go on from that point and not from the marker itself,
// which may stand up to kMarkerTolerance off the mesh, so the walk search begins and ends on the
// mesh.
bool OnMesh(engine::NavigationWorld& nav, const glm::vec3& p, glm::vec3& onMesh) {
    engine::NavMeshHit hit;
    if (!nav.SamplePosition(p, hit, kMarkerTolerance)) return false;
    onMesh = hit.position;
    return true;
}

// Points of a grid on the mesh reachable from `start` by clear straight walks between
// neighbours; true when one of them walks straight to `goal`.
bool Reaches(engine::NavigationWorld& nav, const glm::vec3& start, const glm::vec3& goal) {
    // 2 * 40 / 0.5 = 160 points along each axis, at -40 m up to 39.5 m. The grid is flat: each
    // point takes the height of `start`.
    const int n = static_cast<int>(2 * kSearchHalfSize / kGridStep);
    auto point = [&](int ix, int iz) {
        return glm::vec3(-kSearchHalfSize + ix * kGridStep, start.y, -kSearchHalfSize + iz * kGridStep);
    };
    // The index of the nearest grid point: 1.3 gives 41.3 / 0.5 = 82.6, rounded to 83, which lies
    // at 1.5. A position outside the area gives an index out of range, so the result has to be
    // checked before use.
    auto cellOf = [&](float v) { return static_cast<int>(std::lround((v + kSearchHalfSize) / kGridStep)); };
    // Row-major index into `seen`, taken in size_t (the caller has checked both are in range).
    auto seenAt = [&](int x, int z) {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(n) + static_cast<std::size_t>(z);
    };
    std::vector<char> seen(static_cast<std::size_t>(n * n), 0);
    std::deque<std::pair<int, int>> open;
    engine::NavMeshHit hit;
    // Raycast returns true when something blocks the line, so false means a clear walk. Where the
    // two points see each other, no search is needed.
    if (!nav.Raycast(start, goal, hit)) return true;
    const int sx = cellOf(start.x), sz = cellOf(start.z);
    // `start` seldom lies on a grid point, so the search begins from those of the nine points
    // around it that a straight walk reaches. The diagonals count here, while the search itself
    // moves along the two axes only.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            const int x = sx + dx, z = sz + dz;
            if (x < 0 || z < 0 || x >= n || z >= n) continue;
            if (!nav.Raycast(start, point(x, z), hit)) {
                seen[seenAt(x, z)] = 1;
                open.emplace_back(x, z);
            }
        }
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!open.empty()) {
        // Points are taken from the front and added at the back, so the search spreads outwards
        // from `start` evenly.
        auto [x, z] = open.front();
        open.pop_front();
        const glm::vec3 here = point(x, z);
        // The distance test comes first because it is cheap: the goal is tried only from points
        // less than 2 m away, four grid steps, which saves a raycast from the others.
        if (glm::distance(here, goal) < 2.0f && !nav.Raycast(here, goal, hit)) return true;
        for (const auto& s : steps) {
            const int nx = x + s[0], nz = z + s[1];
            if (nx < 0 || nz < 0 || nx >= n || nz >= n || seen[seenAt(nx, nz)]) continue;
            seen[seenAt(nx, nz)] = 1;
            if (!nav.Raycast(here, point(nx, nz), hit)) open.emplace_back(nx, nz);
        }
    }
    return false;
}

void CheckScene(int number, Report& report) {
    const std::string name = game::GameController::LevelSceneName(number);
    // Each level gets a runtime of its own, so nothing loaded for one level can be found by the
    // checks of the next.
    const auto runtime = RunSetup::MakeRuntime({.headless = true});
    engine::Runtime& rt = *runtime;
    auto& nav = engine::NavigationWorld::Of(rt);
    engine::ScopedLogCapture log;  // the load's own lines become problems below, not noise
    if (const engine::Result<> loaded = rt.scenes().LoadSceneNow(name); !loaded) {
        report.Problem("{}: does not load: {}", name, loaded.error());
        return;
    }
    // A scene that loads can still have logged warnings or errors, and these count as problems.
    // The lines are taken before the navmesh is built, so what is logged after this point is not
    // reported.
    for (const engine::LogLine& line : log.Lines())
        if (line.level != engine::LogLevel::Info) report.Problem("{}: {}", name, line.text);
    // The marker checks below all ask the navmesh, so without one there is nothing more to test in
    // this scene.
    if (!nav.EnsureBuilt()) {
        report.Problem("{}: no navmesh (no walkable NavMeshSource)", name);
        return;
    }
    std::vector<game::SpawnPoint*> spawns;
    rt.scenes().FindComponents(spawns);
    std::vector<game::PlayerSpawnPoint*> players;
    rt.scenes().FindComponents(players);
    if (spawns.empty()) report.Problem("{}: no SpawnPoint; the match would not begin", name);
    if (players.size() != 1) report.Problem("{}: {} PlayerSpawnPoint markers, expected 1", name, players.size());
    glm::vec3 playerOnMesh{0.0f};
    // False both without a marker and with one off the mesh. The reachability test is then
    // skipped, so one bad player marker does not bring a further line for every spawn point. With
    // several markers, the first is the one tested.
    const bool playerOk = !players.empty() && OnMesh(nav, players[0]->transform().Position(), playerOnMesh);
    if (!players.empty() && !playerOk)
        report.Problem("{}: '{}' is not on the navmesh", name, players[0]->sceneObject().Path());
    for (game::SpawnPoint* spawn : spawns) {
        glm::vec3 onMesh{0.0f};
        if (!OnMesh(nav, spawn->position(), onMesh)) {
            report.Problem("{}: '{}' is not on the navmesh", name, spawn->sceneObject().Path());
            continue;
        }
        if (playerOk && !Reaches(nav, onMesh, playerOnMesh))
            report.Problem("{}: '{}' cannot reach the player marker", name, spawn->sceneObject().Path());
    }
}

}  // namespace

int CheckLevelTable(const game::Levels& levels, const nlohmann::json& gameScene, engine::Runtime& runtime,
                    std::ostream& out) {
    Report report(out);
    // PoolTemplates runs as an argument, before the body of CheckTable, so problems in the scene's
    // JSON are printed ahead of those in the table. The caller gets the number of problems, where
    // ValidateLevels gives an exit code.
    CheckTable(levels, PoolTemplates(gameScene, report), runtime, report);
    return report.count();
}

int ValidateLevels(std::ostream& out) {
    Report report(out);
    const auto runtime = RunSetup::MakeRuntime({.headless = true});
    engine::Runtime& rt = *runtime;
    auto& assets = engine::AssetDatabase::Of(rt);
    const auto table = assets.ReadJson("data/Levels");
    if (!table) {
        report.Problem("data/Levels: {}", table.error());
        return 1;
    }
    // Each line that ReadRecord leaves here counts as a problem even when the table loads, so the
    // exit code is then 1.
    std::vector<std::string> mended;
    const auto loaded = assets.ReadRecord<game::Levels>("data/Levels.json", *table, &mended);
    for (const std::string& line : mended) report.Problem("{}", line);
    if (!loaded) {
        report.Problem("data/Levels: {}", loaded.error());
        return 1;
    }
    const game::Levels& levels = **loaded;
    if (levels.levelsData.empty()) report.Problem("data/Levels: levelsData is empty");
    const auto gameScene = assets.ReadJson("scenes/GameScene");
    if (!gameScene) report.Problem("GameScene: {}", gameScene.error());
    // When GameScene cannot be read the pool map is empty: the table's own checks still run, and
    // each kind a level uses is also reported as having no pool.
    CheckTable(levels, gameScene ? PoolTemplates(*gameScene, report) : std::map<int, std::string>{}, rt, report);
    // Number 0 means no level, so there is no scene to load for it; CheckTable has reported it
    // already.
    for (const game::LevelData& level : levels.levelsData)
        if (level.number != 0) CheckScene(level.number, report);
    return report.count() == 0 ? 0 : 1;
}

}  // namespace app
