#pragma once
// FontLibrary: baked fonts by file path, loaded on first use and kept for the runtime.
// A runtime service; texts ask it for their font (an empty path means the default).
//
//   const Font* font = FontLibrary::Of(runtime).Get("");   // fonts/DejaVuSans.ttf
//   font = FontLibrary::Of(runtime).Get("fonts/Title.ttf"); // relative: under the asset root
//
// Relative paths are read through the runtime's asset database (the shipped files),
// absolute ones from the file system. A baked atlas is kept in the data directory
// (FontAtlasCache) once its glyphs are drawn, so the next start reads it instead of
// baking again; a run that draws no text keeps none. A font file
// that cannot be read logs one error naming the file; texts using it then draw nothing
// and measure zero, and the rest of the UI lays out as usual.
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlasCache.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

class FontLibrary {
public:
    /// The game's font, shipped under the asset root (its licence beside it).
    static constexpr const char* kDefaultFontPath = "fonts/DejaVuSans.ttf";

    explicit FontLibrary(Runtime& runtime);
    /// The runtime's fonts, made on first use.
    static FontLibrary& Of(Runtime& runtime);
    /// The current runtime's fonts, for a caller that holds no runtime; null without one.
    static FontLibrary* Current();

    /// The font at `path` (empty: defaultFontPath), or null (logged once per path).
    const Font* Get(std::string_view path);

    /// Where texts with no font of their own look.
    std::string defaultFontPath = kDefaultFontPath;

private:
    Result<std::string> ReadFont(const std::string& path) const;

    Runtime& _runtime;
    FontAtlasCache _cache;
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> _fonts;  // null: failed
};

}  // namespace engine
