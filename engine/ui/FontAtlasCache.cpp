#include "engine/ui/FontAtlasCache.h"

#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace engine {

std::filesystem::path FontAtlasCache::FileFor(std::uint64_t key) const {
    return _dir.empty() ? std::filesystem::path() : _dir / fmt::format("font-atlas-{:016x}.bin", key);
}

std::shared_ptr<const Font> FontAtlasCache::Load(std::uint64_t key, const std::string& fontName) const {
    const std::filesystem::path file = FileFor(key);
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    std::string error = "cannot be read";
    auto font = in ? Font::Unpack(bytes.str(), key, fontName, error) : nullptr;
    if (!font) Log::Warning("ui", "font atlas cache {}: {}; baking the font again", file.string(), error);
    return font;
}

void FontAtlasCache::Store(std::uint64_t key, const Font& font) const {
    const std::filesystem::path file = FileFor(key);
    std::string error;
    if (!file.empty() && !ReplaceFile(file, font.Pack(key), error))
        Log::Warning("ui", "font atlas cache not kept: {}; the font is baked again at the next start", error);
}

}  // namespace engine
