#pragma once
// ReadPng: a PNG file's pixels as RGBA, 8 bits a channel, top row first (sprite sheets,
// screenshots read back).
//
//   const Result<PngImage> image = ReadPng(file);
//   if (!image) Log::Error(LogTag::Ui, "{}", image.error());
#include "engine/core/Result.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Pixels a side at most: a larger image is refused from its header, before decoding.
inline constexpr int kMaxPngSide = 8192;

struct PngImage {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};  ///< pixels
};

/// A failure names the file and the decoder's reason.
Result<PngImage> ReadPng(const std::filesystem::path& file);
/// The same from the file's bytes already read; `name` names the file in the failure.
Result<PngImage> DecodePng(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace engine
