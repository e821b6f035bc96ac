/*
 * Maps an atlas key to one file and moves a packed font through it both ways. Load and Store both
 * begin with FileFor and stop quietly on an empty path. Neither passes a failure on as an error:
 * Load turns it into null and Store into a log line, so a bad cache costs another bake, not the
 * font.
 */
#include "engine/ui/FontAtlasCache.h"

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/core/ReplaceFile.h"

#include <fmt/format.h>

namespace engine {

namespace {

// An atlas is at most 4096 x 4096 coverage bytes and its glyph table.
constexpr std::uintmax_t kMaxFileBytes = 20u << 20;

}  // namespace

std::filesystem::path FontAtlasCache::FileFor(std::uint64_t key) const {
    // The key is zero-padded to 16 hex digits: 0x2a gives font-atlas-000000000000002a.bin.
    return _dir.empty() ? std::filesystem::path() : _dir / fmt::format("font-atlas-{:016x}.bin", key);
}

std::shared_ptr<const Font> FontAtlasCache::Load(std::uint64_t key, const std::string& fontName) const {
    const std::filesystem::path file = FileFor(key);
    if (file.empty()) return nullptr;
    using Fault = FileReadError::Fault;
    const Result<std::string, FileReadError> bytes = ReadFile(file, kMaxFileBytes);
    // No file yet is an ordinary miss, so it skips the warning that other failures reach below.
    if (!bytes && bytes.error().fault == Fault::Missing) return nullptr;
    const bool notAFile = !bytes && (bytes.error().fault == Fault::Folder || bytes.error().fault == Fault::NotAFile);
    Result<std::shared_ptr<const Font>> font = bytes ? Font::Unpack(*bytes, key, fontName)
                                                     : Failure(notAFile ? "not a file" : "cannot be read");
    if (!font) {
        Log::Warning(LogTag::Ui, "font atlas cache {}: {}; baking the font again", file.string(), font.error());
        return nullptr;
    }
    return std::move(*font);
}

void FontAtlasCache::Store(std::uint64_t key, const Font& font) const {
    const std::filesystem::path file = FileFor(key);
    if (file.empty()) return;
    if (const Result<> written = ReplaceFile(file, font.Pack(key)); !written)
        Log::Warning(LogTag::Ui, "font atlas cache not kept: {}; the font is baked again at the next start",
                     written.error());
}

}  // namespace engine
