/*
 * Maps an atlas key to one file in the data directory, reads that file back into a font and packs
 * a font out to it. Load and Store both get their path from FileFor, so an empty directory turns
 * both into no-ops.
 */
#include "engine/ui/FontAtlasCache.h"

#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"

#include <fmt/format.h>

#include <fstream>

namespace engine {

namespace {

// An atlas is at most 4096 x 4096 coverage bytes and its glyph table.
constexpr std::uintmax_t kMaxFileBytes = 20u << 20;

}  // namespace

std::filesystem::path FontAtlasCache::FileFor(std::uint64_t key) const {
    // The key is padded to sixteen hex digits: 255 gives font-atlas-00000000000000ff.bin.
    return _dir.empty() ? std::filesystem::path() : _dir / fmt::format("font-atlas-{:016x}.bin", key);
}

std::shared_ptr<const Font> FontAtlasCache::Load(std::uint64_t key, const std::string& fontName) const {
    const std::filesystem::path file = FileFor(key);
    std::error_code ec;
    // An absent file is an ordinary miss and returns before the warning below.
    if (file.empty() || !std::filesystem::exists(file, ec)) return nullptr;
    std::string error = "not a file";
    std::shared_ptr<const Font> font;
    if (std::filesystem::is_regular_file(file, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        // A failed size query or a file over the limit leaves the buffer empty, so an oversized
        // file can't force a huge allocation; the same test below then skips the read.
        std::string bytes(ec || size > kMaxFileBytes ? 0 : static_cast<std::size_t>(size), '\0');
        std::ifstream in(file, std::ios::binary);
        error = "cannot be read";
        if (!ec && size <= kMaxFileBytes && in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            font = Font::Unpack(bytes, key, fontName, error);
    }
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
