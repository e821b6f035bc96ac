#pragma once
// Screenshot: writes RGBA pixels (top row first, as GlesRenderBackend::ReadPixels gives
// them) to a PNG file.
//
//   if (const Result<> written = WritePng("shot.png", rgba, size); !written)
//       Log::Error(LogTag::Window, "{}", written.error());
#include "engine/core/Result.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

/// A failure names the file.
Result<> WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, glm::ivec2 size);

}  // namespace engine
