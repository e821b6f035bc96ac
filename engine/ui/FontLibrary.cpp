/*
 * Resolves a font path to a baked font and remembers the outcome, failure included. Get reads the
 * file, derives the atlas key from its bytes, asks the cache and bakes only on a miss. A fresh
 * bake hands its atlas back to the cache through a callback.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

FontLibrary::FontLibrary(Runtime& runtime) : _runtime(runtime), _cache(runtime.config().dataDir) {}

FontLibrary& FontLibrary::Of(Runtime& runtime) { return Service<FontLibrary>(runtime); }

FontLibrary* FontLibrary::Current() { return CurrentService<FontLibrary>(); }

Result<std::string> FontLibrary::ReadFont(const std::string& path) const {
    if (std::filesystem::path(path).is_relative()) {
        if (const AssetDatabase* assets = FindService<AssetDatabase>(_runtime)) return assets->ReadText(path);
        return AssetDatabase(_runtime.config().assetRoot).ReadText(path);
    }
    return AssetDatabase::DefaultReader()->Read(path);  // a font outside the assets
}

const Font* FontLibrary::Get(std::string_view path) {
    // Substituted before the lookup, so an empty path and the default path share one entry.
    const std::string file(path.empty() ? std::string_view(defaultFontPath) : path);
    if (auto it = _fonts.find(file); it != _fonts.end()) return it->second.get();
    const Result<std::string> bytes = ReadFont(file);
    std::shared_ptr<const Font> font;
    std::string error = bytes ? std::string() : bytes.error();
    if (bytes) {
        // The key depends on the file's contents, so the font is read even when its atlas is
        // cached.
        const std::uint64_t key = Font::AtlasKey(*bytes);
        font = _cache.Load(key, file);
        // The callback owns copies of the cache and key, so it needs nothing from this call when
        // it runs.
        if (!font) {
            // Kept once drawn: a run that draws no text has only its metrics, nothing to keep.
            Result<std::shared_ptr<const Font>> baked =
                Font::Bake(*bytes, file, [cache = _cache, key](const Font& drawn) { cache.Store(key, drawn); });
            if (baked) {
                font = std::move(*baked);
            } else {
                error = baked.error();
            }
        }
    }
    if (!font) Log::Error(LogTag::Ui, "{}; texts in this font draw nothing", error);
    // A null is stored too, which stops a failed path from being read and logged again.
    return _fonts.emplace(file, std::move(font)).first->second.get();
}

}  // namespace engine
