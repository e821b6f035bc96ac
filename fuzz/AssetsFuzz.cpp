// The asset loader: one file's text read as a scene, as a template and as each kind of
// data asset the game has, as the database reads them after opening the file (a template
// both checked, as its load does, and built).
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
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
    auto json = engine::ParseJson(fuzz::Text(data, size));
    if (!json) {
        (void)json.error().Text();
        return 0;
    }
    (void)assets.ReadSceneObjects("scenes/Fuzz.json", *json);
    (void)assets.ReadRecord<game::Levels>("data/Fuzz.json", *json);
    (void)assets.ReadRecord<game::PlayerData>("data/Fuzz.json", *json);
    (void)assets.ReadRecord<game::EnemyData>("data/Fuzz.json", *json);
    // Moved, as the database keeps a template's tree (a copy of the tree recurses);
    // checked as a load does, then built as an instantiation does.
    engine::Template t{"templates/Fuzz.json", std::move(*json)};
    (void)assets.Check(t);
    (void)assets.Build(t);
    return 0;
}
