#pragma once
// FontAtlasCache: baked font atlases kept in the data directory, so a start reads the
// atlas instead of baking the font again. One file per atlas key (font file, baked size
// and glyph set): font-atlas-<key>.bin. A missing, damaged or foreign file is a miss
// (damage is logged once), and the next Store writes it whole again.
//
//   FontAtlasCache cache(runtime.config().dataDir);     // empty dir: nothing is cached
//   auto font = cache.Load(key, "fonts/DejaVuSans.ttf");
//   if (!font) font = Font::Bake(bytes, name, [&](const Font& drawn) { cache.Store(key, drawn); });
#include "engine/ui/Font.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FontAtlasCache {
public:
    explicit FontAtlasCache(std::filesystem::path dataDir) : _dir(std::move(dataDir)) {}

    /// The cached atlas for `key`, or null when there is none that reads whole.
    std::shared_ptr<const Font> Load(std::uint64_t key, const std::string& fontName) const;
    /// Writes the atlas beside its place and renames it there; a failure is logged.
    void Store(std::uint64_t key, const Font& font) const;
    /// Where the atlas for `key` is kept (empty without a data directory).
    std::filesystem::path FileFor(std::uint64_t key) const;

private:
    std::filesystem::path _dir;
};

}  // namespace engine
