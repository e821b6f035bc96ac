// The sprite atlas on one atlas file's text; the PNG files it names are the project's
// own sprites beside the real atlas (read, never written).
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/SpriteAtlas.h"
#include "fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto atlasFile = fuzz::SharedRuntime().config().assetRoot / "sprites" / "atlas.json";
    engine::ScopedLogCapture quiet;
    engine::SpriteAtlas atlas;
    atlas.Read(fuzz::Text(data, size), atlasFile);
    atlas.FindOrMissing("heart");
    return 0;
}
