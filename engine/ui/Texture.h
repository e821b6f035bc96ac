#pragma once
// Texture: pixels the UI draws from (a sprite sheet PNG or a baked font), kept in
// memory so the renderer can upload them once. Rows are stored top row first, as the
// PNG holds them; uv (0, 0) is the top-left pixel, v grows downwards.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Texture {
    std::string name;  ///< the file it came from, or "font:<path>"
    int width = 0;
    int height = 0;
    int channels = 4;  ///< 4: RGBA sprites; 1: font coverage
    std::vector<std::uint8_t> pixels;
    bool opaque = false;  ///< every texel fully opaque (AllTexelsOpaque): a quad of it hides what is behind
};

/// Whether an RGBA texture's every texel has full alpha; set once when its pixels are made.
inline bool AllTexelsOpaque(const Texture& texture) {
    const std::size_t texels = std::size_t(texture.width) * std::size_t(texture.height);
    if (texture.channels != 4 || texels == 0 || texture.pixels.size() < texels * 4) return false;
    for (std::size_t i = 0; i < texels; ++i)
        if (texture.pixels[i * 4 + 3] != 255) return false;
    return true;
}

}  // namespace engine
