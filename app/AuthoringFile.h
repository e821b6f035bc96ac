#pragma once
// WriteAuthoredFile: how the authoring steps write into the asset tree. The text goes to
// a file beside the target, which is then renamed over it, so a failed write leaves the
// old file whole.
//
//   std::string error;
//   if (!WriteAuthoredFile(assetRoot / "scenes/Level-3.json", text, error)) err << error;
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

/// False with `error` naming the file when it could not be written whole.
bool WriteAuthoredFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace app
