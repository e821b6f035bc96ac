#include "engine/ui/PngFile.h"

#include "engine/assets/AssetDatabase.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Each chunk must fit in the file: the decoder reserves the length a chunk claims (up to
// 4 GiB) before it reads the chunk. Chunks after IEND are never read and not checked.
Result<> ChunksFit(std::span<const std::uint8_t> bytes, const std::string& name) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    constexpr std::size_t kHeader = 8, kCrc = 4;  // length and type before the data, CRC after it
    if (bytes.size() < sizeof kSignature || !std::equal(kSignature, kSignature + 8, bytes.begin())) return {};
    for (std::size_t at = sizeof kSignature; at + kHeader <= bytes.size();) {
        const std::uint32_t length = std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                                     std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
        if (std::size_t(length) + kCrc > bytes.size() - at - kHeader)
            return Failure(fmt::format(
                "'{}' is damaged: the chunk at byte {} claims {} bytes, past the end of the file", name, at, length));
        if (std::ranges::equal(bytes.subspan(at + 4, 4), std::string_view("IEND"))) break;
        at += kHeader + length + kCrc;
    }
    return {};
}

}  // namespace

Result<PngImage> ReadPng(const std::filesystem::path& file) {
    // A folder opens as a stream and then throws on the first read.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) return Failure("'" + file.string() + "' is not a file");
    // Read once and decode from memory, so the size checked is the size decoded.
    const Result<std::string> bytes = AssetDatabase::DefaultReader()->Read(file);
    if (!bytes) return Failure(bytes.error());
    return DecodePng({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, file.string());
}

Result<PngImage> DecodePng(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max()))
        return Failure("'" + name + "' is too large for a PNG");
    if (Result<> fit = ChunksFit(bytes, name); !fit) return Failure(fit.error());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The header alone says the size: a few bytes can ask the decoder for gigabytes.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) &&
        (width > kMaxPngSide || height > kMaxPngSide))
        return Failure(fmt::format("'{}' is {} x {} pixels; images of at most {} x {} are read", name, width, height,
                                   kMaxPngSide, kMaxPngSide));
    PngImage image;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &image.size.x, &image.size.y, &channels, 4);
    if (!pixels) return Failure("'" + name + "' cannot be read as a PNG (" + stbi_failure_reason() + ")");
    image.rgba.assign(pixels, pixels + std::size_t(image.size.x) * std::size_t(image.size.y) * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
