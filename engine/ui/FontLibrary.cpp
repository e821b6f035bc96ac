#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"

namespace engine {

const Font* FontLibrary::Get(std::string_view path) {
    const std::string_view file = path.empty() ? std::string_view(defaultFontPath) : path;
    if (auto it = _fonts.find(file); it != _fonts.end()) return it->second.get();
    std::string error;
    auto font = Font::Load(std::string(file), error);
    if (!font) Log::Error("ui", "{}; texts in this font draw nothing", error);
    return _fonts.emplace(std::string(file), std::move(font)).first->second.get();
}

}  // namespace engine
