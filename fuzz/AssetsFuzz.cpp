// The asset loader: one file's text read as a scene, as a template and as each kind of
// data asset the game has, as the database reads them after opening the file (a template
// both checked, as its load does, and built).
#include "engine/assets/AssetDatabase.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "fuzz/FuzzRuntime.h"
#include "game/data/EnemyData.h"
#include "game/data/Levels.h"
#include "game/data/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& assets = engine::AssetDatabase::Of(fuzz::SharedRuntime());
    engine::ScopedLogCapture quiet;
    engine::JsonError fault;
    auto json = engine::ParseJson(fuzz::Text(data, size), fault);
    if (!json) {
        engine::DescribeJsonError(fault);
        return 0;
    }
    std::string error;
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    assets.ReadSceneObjects("scenes/Fuzz.json", *json, roots, error);
    assets.ReadRecord<game::Levels>("data/Fuzz.json", *json, error);
    assets.ReadRecord<game::PlayerData>("data/Fuzz.json", *json, error);
    assets.ReadRecord<game::EnemyData>("data/Fuzz.json", *json, error);
    // Moved, as the database keeps a template's tree (a copy of the tree recurses);
    // checked as a load does, then built as an instantiation does.
    engine::Template t{"templates/Fuzz.json", std::move(*json)};
    assets.Check(t, error);
    assets.Build(t, error);
    return 0;
}
