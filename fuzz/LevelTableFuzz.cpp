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
#include <sstream>

namespace {

// The project's own files, read once; a target that cannot read them tests nothing.
struct RealFiles {
    std::shared_ptr<const game::Levels> levels;
    nlohmann::json gameScene;

    explicit RealFiles(engine::AssetDatabase& assets) {
        std::string error;
        levels = assets.Load<game::Levels>("data/Levels", error);
        auto scene = assets.ReadJson("scenes/GameScene", error);
        if (!levels || !scene) {
            std::fprintf(stderr, "fuzz: the project's own files do not load: %s\n", error.c_str());
            std::exit(2);
        }
        gameScene = std::move(*scene);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& runtime = fuzz::SharedRuntime();
    auto& assets = engine::AssetDatabase::Of(runtime);
    static const RealFiles real(assets);
    engine::ScopedLogCapture quiet;
    engine::JsonError fault;
    const auto json = engine::ParseJson(fuzz::Text(data, size), fault);
    if (!json) return 0;
    std::ostringstream problems;
    std::string error;
    if (auto levels = assets.ReadRecord<game::Levels>("data/Levels.json", *json, error)) {
        app::CheckLevelTable(*levels, real.gameScene, runtime, problems);
        levels->GetLevel(1).MaxEnemiesCount();
    }
    app::CheckLevelTable(*real.levels, *json, runtime, problems);
    return 0;
}
