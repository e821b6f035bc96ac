// The level table and the validator's checks of it: one file's text read as the table
// (checked against the real main scene's pools) and as the main scene (checked against
// the real table), as `--validate-levels` reads them.
#include "app/LevelValidator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzRuntime.h"
#include "game/data/Levels.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// The project's own files, read once; a target that cannot read them tests nothing.
struct RealFiles {
    std::shared_ptr<const game::Levels> levels;
    nlohmann::json gameScene;

    explicit RealFiles(engine::AssetDatabase& assets) {
        auto loaded = assets.Load<game::Levels>("data/Levels");
        auto scene = assets.ReadJson("scenes/GameScene");
        if (!loaded || !scene) {
            std::fprintf(stderr, "fuzz: the project's own files do not load: %s\n",
                         (loaded ? scene.error() : loaded.error()).c_str());
            std::exit(2);
        }
        levels = std::move(*loaded);
        gameScene = std::move(*scene);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& runtime = fuzz::SharedRuntime();
    auto& assets = engine::AssetDatabase::Of(runtime);
    static const RealFiles real(assets);
    engine::ScopedLogCapture quiet;
    const auto json = engine::ParseJson(fuzz::Text(data, size));
    if (!json) return 0;
    std::ostringstream problems;
    if (auto levels = assets.ReadRecord<game::Levels>("data/Levels.json", *json)) {
        app::CheckLevelTable(**levels, real.gameScene, runtime, problems);
        (*levels)->GetLevel(1).MaxEnemiesCount();
    }
    app::CheckLevelTable(*real.levels, *json, runtime, problems);
    return 0;
}
