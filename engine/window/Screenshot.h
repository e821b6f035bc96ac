#pragma once
// Screenshot: writes RGBA pixels (top row first, as GlesRenderBackend::ReadPixels gives
// them) to a PNG file.
//
//   std::string error;
//   if (!WritePng("shot.png", rgba, size, error)) Log::Error(LogTag::Window, "{}", error);
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// False with `error` naming the file when it cannot be written.
bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, glm::ivec2 size, std::string& error);

}  // namespace engine
