#pragma once
// FontLibrary: baked fonts by file path, loaded on first use and kept for the runtime.
// A runtime service; texts ask it for their font (an empty path means the default).
//
//   const Font* font = runtime.Service<FontLibrary>().Get("");   // DejaVu Sans
//   font = runtime.Service<FontLibrary>().Get("fonts/Title.ttf"); // relative: under the asset root
//
// A font file that cannot be read logs one error naming the file; texts using it then
// draw nothing and measure zero, and the rest of the UI lays out as usual.
#include "engine/ui/Font.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

class FontLibrary {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit FontLibrary(Runtime& runtime);
    explicit FontLibrary(std::filesystem::path assetRoot = {}) : _assetRoot(std::move(assetRoot)) {}

    /// The font at `path` (empty: defaultFontPath), or null (logged once per path).
    const Font* Get(std::string_view path);

    /// Where texts with no font of their own look (a phone build points it at its own copy).
    std::string defaultFontPath = kDefaultFontPath;

private:
    std::filesystem::path _assetRoot;
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> _fonts;  // null: failed
};

}  // namespace engine
