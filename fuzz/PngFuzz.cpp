// The PNG reader on one file's bytes.
#include "engine/ui/PngFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::DecodePng({data, size}, "fuzz.png");
    return 0;
}
