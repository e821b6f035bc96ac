#pragma once
// ReplaceFile: writes a whole file so that a reader sees the old contents or the new,
// never a part: the bytes go to a file beside it, flushed to the disk, which is then
// renamed over it. A crash or a power cut leaves one or the other.
//
//   if (const Result<> written = ReplaceFile(assetRoot / "scenes/Level-3.navmesh", bytes); !written)
//       err << written.error();
//   ReplaceFile(dataDir / "device_id", id + "\n", 0600);   // the user's alone
//
// ReadFile (engine/core/ReadFile.h) reads a whole file back.
#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace engine {

/// A failure names the file and why it could not be written whole; the old file is then
/// untouched. `mode`: the permission bits of a file it creates.
Result<> ReplaceFile(const std::filesystem::path& file, std::string_view bytes, unsigned mode = 0644);

}  // namespace engine
