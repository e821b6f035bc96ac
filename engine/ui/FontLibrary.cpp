#include "engine/ui/FontLibrary.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

FontLibrary::FontLibrary(Runtime& runtime) : _runtime(runtime), _cache(runtime.config().dataDir) {}

std::optional<std::string> FontLibrary::ReadFont(const std::string& path, std::string& error) const {
    if (std::filesystem::path(path).is_relative()) {
        if (const AssetDatabase* assets = _runtime.FindService<AssetDatabase>()) return assets->ReadText(path, error);
        return AssetDatabase(_runtime.config().assetRoot).ReadText(path, error);
    }
    return AssetDatabase::DefaultReader()->Read(path, error);  // a font outside the assets
}

const Font* FontLibrary::Get(std::string_view path) {
    const std::string file(path.empty() ? std::string_view(defaultFontPath) : path);
    if (auto it = _fonts.find(file); it != _fonts.end()) return it->second.get();
    std::string error;
    std::shared_ptr<const Font> font;
    if (const auto bytes = ReadFont(file, error)) {
        const std::uint64_t key = Font::AtlasKey(*bytes);
        font = _cache.Load(key, file);
        if (!font && (font = Font::Bake(*bytes, file, error))) _cache.Store(key, *font);
    }
    if (!font) Log::Error(LogTag::Ui, "{}; texts in this font draw nothing", error);
    return _fonts.emplace(file, std::move(font)).first->second.get();
}

}  // namespace engine
