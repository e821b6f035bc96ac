#pragma once
// AsideName: where a damaged or unusable file is moved (or copied) so that a fresh one can
// take its place while what it held is kept for a look later.
//
//   std::filesystem::rename(path, AsideName(path), error);   // settings.db.corrupt-20250101T120000Z
#include <filesystem>
#include <string>

namespace engine {

/// A name free for a file put aside: `<path>.corrupt-<UTC time>`, then `-2`, `-3`...
/// when that name (or its `-wal`) is taken.
std::string AsideName(const std::filesystem::path& path);

}  // namespace engine
