#pragma once
// Font: a TrueType font baked once (stb_truetype) into a coverage texture at a fixed
// pixel height, with metrics for Latin, Latin-1, Cyrillic and common punctuation. Text
// of any size scales the baked metrics. The bake measures and places every glyph; their
// pixels are drawn into the texture on its first use, so a run that draws no text (a
// headless one) lays it out the same without rasterising. A font packs into bytes for a
// cache (FontAtlasCache), keyed by AtlasKey of the font file.
//
//   auto font = Font::Bake(fileBytes, "fonts/DejaVuSans.ttf");   // a failure says why
//   if (const Font::Glyph* g = (*font)->Find(U'Ж')) width += g->advance * size / (*font)->bakedSize();
//   GLuint atlas = glCache.TextureFor((*font)->texture());        // the glyphs are drawn here
//   std::string cached = (*font)->Pack(Font::AtlasKey(fileBytes));
#include "engine/core/Result.h"
#include "engine/ui/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font {
public:
    struct Glyph {
        char32_t codePoint = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< quad around the pen, pixels, y down from the baseline
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< texture corners (top-left, bottom-right)
        float advance = 0;                     ///< pixels at the baked size
    };

    /// Fails, naming `name`, when the bytes are not a font that bakes. `drawn`, when
    /// given, is called once the glyphs' pixels are drawn (the first texture()).
    static Result<std::shared_ptr<const Font>> Bake(std::string_view fontBytes, const std::string& name,
                                                    std::function<void(const Font&)> drawn = {});
    /// Hash of the font file, the baked size and the glyph set: what a cached atlas is for.
    static std::uint64_t AtlasKey(std::string_view fontBytes);
    /// The baked atlas (drawn first if it is not yet) and metrics as bytes, with `key`
    /// and a checksum.
    std::string Pack(std::uint64_t key) const;
    /// Reads Pack's bytes back; fails when they are damaged or not for `key`.
    static Result<std::shared_ptr<const Font>> Unpack(std::string_view bytes, std::uint64_t key,
                                                      const std::string& name);

    const std::string& path() const { return _path; }
    float bakedSize() const { return _bakedSize; }
    float ascent() const { return _ascent; }    ///< pixels above the baseline at the baked size
    float descent() const { return _descent; }  ///< negative: below the baseline
    float lineGap() const { return _lineGap; }
    /// The atlas, its glyphs drawn on the first call.
    const Texture& texture() const;
    /// The glyph for `cp`, else the replacement glyph ('?'), else null.
    const Glyph* Find(char32_t cp) const;

private:
    std::string _path;
    float _bakedSize = 48.0f;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    std::vector<Glyph> _glyphs;  // sorted by code point
    const Glyph* _fallback = nullptr;
    mutable std::string _fontBytes;  ///< the font file until its glyphs are drawn; empty: nothing to draw
    std::function<void(const Font&)> _drawn;
    // Filled on first use: a const font's texture is still drawn once.
    mutable std::once_flag _drawOnce;
    mutable Texture _texture;

    bool DrawGlyphs() const;
};

}  // namespace engine
