// The PNG reader on one file's bytes.
#include "engine/ui/PngFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 pixels{0};
    std::string error;
    engine::DecodePng({data, size}, "fuzz.png", rgba, pixels, error);
    return 0;
}
