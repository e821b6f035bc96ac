#pragma once
// ReadPng: a PNG file's pixels as RGBA, 8 bits a channel, top row first (sprite sheets,
// screenshots read back).
//
//   std::vector<std::uint8_t> rgba; glm::ivec2 size; std::string error;
//   if (!ReadPng(file, rgba, size, error)) Log::Error(LogTag::Ui, "{}", error);
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Pixels a side at most: a larger image is refused from its header, before decoding.
inline constexpr int kMaxPngSide = 8192;

/// False with `error` (naming the file and the decoder's reason) when it cannot be read.
bool ReadPng(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string& error);
/// The same from the file's bytes already read; `name` names the file in `error`.
bool DecodePng(std::span<const std::uint8_t> bytes, const std::string& name, std::vector<std::uint8_t>& rgba,
               glm::ivec2& size, std::string& error);

}  // namespace engine
