// The animator controller loader on one controller file's text.
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzRuntime.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& assets = engine::AssetDatabase::Of(fuzz::SharedRuntime());
    engine::ScopedLogCapture quiet;
    const auto json = engine::ParseJson(fuzz::Text(data, size));
    if (!json) {
        (void)json.error().Text();
        return 0;
    }
    // As the database runs an asset loader: inside the guard of its read context.
    engine::ReadContext ctx("animators/Fuzz.json", &assets);
    ctx.Guard([&] { return engine::ReadAnimatorController(*json, ctx) != nullptr; });
    return 0;
}
