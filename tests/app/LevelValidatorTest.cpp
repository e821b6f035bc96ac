/*
 * Runs ValidateLevels over the shipped assets and over copies with one damaged file, and checks
 * the returned number and the printed text. DamagedAssets copies the shipped tree into a temporary
 * directory, lets a callback edit one JSON file in memory, writes it back and points
 * SHEEP_ASSET_ROOT at the copy. ValidateLevels is passed just an output stream, so that
 * environment variable is what ties a damaged copy to the call. Both tests register the game types
 * first.
 */
#include "app/LevelValidator.h"
#include "game/RegisterGameTypes.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace app {
namespace {

using engine::testing::TempDir;
using nlohmann::json;

// A copy of the shipped assets with one file changed, as the asset root of the run.
class DamagedAssets {
public:
    DamagedAssets(const std::string& file, const std::function<void(json&)>& change)
        : _shipped(engine::testing::AssetRoot()) {
        std::filesystem::copy(_shipped, _dir.path(), std::filesystem::copy_options::recursive);
        const auto path = _dir.path() / file;
        json content = json::parse(std::ifstream(path));
        change(content);
        // The unnamed stream is closed at the end of this statement, so the whole file is on disk
        // before the validator opens it.
        std::ofstream(path) << content.dump(1);
        setenv("SHEEP_ASSET_ROOT", _dir.path().c_str(), 1);
    }
    // The body runs before the members are destroyed, so the variable stops naming the copy while
    // _dir still exists.
    ~DamagedAssets() { setenv("SHEEP_ASSET_ROOT", _shipped.c_str(), 1); }

private:
    std::filesystem::path _shipped;
    TempDir _dir;
};

TEST(LevelValidator, BadCountsAndBadSceneShapesAreProblemLines) {
    game::RegisterGameTypes();
    struct Case {
        const char* name;
        const char* file;
        std::function<void(json&)> change;
        const char* line;  ///< part of the printed problem
    };
    const Case cases[] = {
        {"negative count", "data/Levels.json", [](json& j) { j["levelsData"][0]["animalSpawns"][0]["count"] = -1; },
         "data/Levels.json: /levelsData/0/animalSpawns/0/count: count -1 is below 0; read as 0"},
        {"a billion enemies", "data/Levels.json",
         [](json& j) { j["levelsData"][2]["animalSpawns"][0]["count"] = 1000000000; },
         "data/Levels.json: /levelsData/2/animalSpawns/0/count: count 1000000000 is outside 0 to 10000"},
        {"negative limit", "data/Levels.json", [](json& j) { j["levelsData"][1]["maxAnimalsAtOnce"] = -3; },
         "data/Levels.json: /levelsData/1/maxAnimalsAtOnce: maxAnimalsAtOnce -3 is below 0; read as 0"},
        {"counts that add up past the bound", "data/Levels.json",
         [](json& j) {
             // Each count alone is within 10000, so only the check of the sum, 6000 + 6000 =
             // 12000, can report this level.
             j["levelsData"][0]["animalSpawns"] = json::parse(R"([{"type": "Wolf", "count": 6000},
                                                                   {"type": "Fox", "count": 6000}])");
         },
         "data/Levels.json: /levelsData/0/animalSpawns: the counts add up to 12000; a level releases at most 10000"},
        {"scene that is not an object", "scenes/GameScene.json",
         [](json& j) {
             // Replaces the whole document, which is why the expected line points at the root,
             // "/".
             j = json::array({1, 2});
         },
         "GameScene: scenes/GameScene.json: /: expected an object"},
        {"type that is not a string", "scenes/GameScene.json",
         [](json& j) { j["objects"][0]["components"] = json::parse(R"([{"type": 7}])"); },
         "GameScene: scenes/GameScene.json: /objects/0/components/0/type: expected a string"},
        {"objects that are not a list", "scenes/GameScene.json", [](json& j) { j["objects"] = "all"; },
         "GameScene: scenes/GameScene.json: /objects: expected an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so the shipped root is set again before the next case
        // makes its own copy.
        DamagedAssets assets(c.file, c.change);
        std::ostringstream out;
        EXPECT_EQ(ValidateLevels(out), 1);
        EXPECT_NE(out.str().find(c.line), std::string::npos) << out.str();
    }
}

TEST(LevelValidator, TheShippedLevelsPass) {
    game::RegisterGameTypes();
    std::ostringstream out;
    EXPECT_EQ(ValidateLevels(out), 0) << out.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace app
