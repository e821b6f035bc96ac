#pragma once
// Texture: pixels the UI draws from (a sprite sheet PNG or a baked font), kept in
// memory so the renderer can upload them once. Rows are stored top row first, as the
// PNG holds them; uv (0, 0) is the top-left pixel, v grows downwards.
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
};

}  // namespace engine
