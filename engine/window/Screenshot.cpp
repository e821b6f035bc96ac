/*
 * Checks the buffer against the size, then hands it to stb_image_write as tightly packed RGBA
 * rows.
 */
#include "engine/window/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

Result<> WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, glm::ivec2 size) {
    // Widening before multiplying keeps the byte count from overflowing int; a larger buffer
    // passes and its tail is ignored.
    if (size.x <= 0 || size.y <= 0 || rgba.size() < std::size_t(size.x) * std::size_t(size.y) * 4)
        return Failure("screenshot '" + file.string() + "': no frame to write");
    if (!stbi_write_png(file.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4))
        return Failure("cannot write the screenshot '" + file.string() + "' (is the folder there and writable?)");
    return {};
}

}  // namespace engine
