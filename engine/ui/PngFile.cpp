#include "engine/ui/PngFile.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

bool ReadPng(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string& error) {
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &size.x, &size.y, &channels, 4);
    if (!pixels) {
        error = "'" + file.string() + "' cannot be read as a PNG (" + stbi_failure_reason() + ")";
        return false;
    }
    rgba.assign(pixels, pixels + std::size_t(size.x) * std::size_t(size.y) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine
