#include "engine/ui/PngFile.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <limits>

namespace engine {

bool ReadPng(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string& error) {
    // Read once and decode from memory, so the size checked is the size decoded.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "'" + file.string() + "' cannot be read";
        return false;
    }
    const std::vector<stbi_uc> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
        error = "'" + file.string() + "' is too large for a PNG";
        return false;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The header alone says the size: a few bytes can ask the decoder for gigabytes.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) &&
        (width > kMaxPngSide || height > kMaxPngSide)) {
        error = fmt::format("'{}' is {} x {} pixels; images of at most {} x {} are read", file.string(), width, height,
                            kMaxPngSide, kMaxPngSide);
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &size.x, &size.y, &channels, 4);
    if (!pixels) {
        error = "'" + file.string() + "' cannot be read as a PNG (" + stbi_failure_reason() + ")";
        return false;
    }
    rgba.assign(pixels, pixels + std::size_t(size.x) * std::size_t(size.y) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine
