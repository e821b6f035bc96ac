#pragma once
// ReplaceFile: writes a whole file so that a reader sees the old contents or the new,
// never a part: the bytes go to a file beside it, flushed to the disk, which is then
// renamed over it. A crash or a power cut leaves one or the other.
//
//   std::string error;
//   if (!ReplaceFile(assetRoot / "scenes/Level-3.navmesh", bytes, error)) err << error;
//   ReplaceFile(dataDir / "device_id", id + "\n", error, 0600);   // the user's alone
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// False with `error` naming the file and why when it could not be written whole; the
/// old file is then untouched. `mode`: the permission bits of a file it creates.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error, unsigned mode = 0644);

}  // namespace engine
