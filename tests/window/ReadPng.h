#pragma once
// ReadPng: a PNG file's pixels as RGBA, top row first, for checking screenshots.
//
//   std::vector<std::uint8_t> rgba; glm::ivec2 size;
//   ASSERT_TRUE(ReadPng(file, rgba, size));
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::testing {

bool ReadPng(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, glm::ivec2& size);

}  // namespace engine::testing
