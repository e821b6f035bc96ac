#include "engine/ui/FontLibrary.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

FontLibrary::FontLibrary(Runtime& runtime)
    : _assetRoot(runtime.config().assetRoot) {}

const Font* FontLibrary::Get(std::string_view path) {
    const std::string_view file = path.empty() ? std::string_view(defaultFontPath) : path;
    if (auto it = _fonts.find(file); it != _fonts.end()) return it->second.get();
    std::string error;
    std::filesystem::path resolved(file);
    if (resolved.is_relative() && !_assetRoot.empty()) resolved = _assetRoot / resolved;
    auto font = Font::Load(resolved, error);
    if (!font) Log::Error("ui", "{}; texts in this font draw nothing", error);
    return _fonts.emplace(std::string(file), std::move(font)).first->second.get();
}

}  // namespace engine
