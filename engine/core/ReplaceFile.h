#pragma once
// ReplaceFile: writes a whole file so that a reader sees the old contents or the new,
// never a part: the bytes go to a file beside it, which is then renamed over it.
//
//   std::string error;
//   if (!ReplaceFile(assetRoot / "scenes/Level-3.navmesh", bytes, error)) err << error;
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// False with `error` naming the file and why when it could not be written whole; the
/// old file is then untouched.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace engine
