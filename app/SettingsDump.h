#pragma once
// DumpSettings: what `sheep --settings [--data-dir DIR]` prints. Every stored key of the
// settings store in DIR, one JSON object a line, in key order:
//
//   {"key": "current_level", "type": "int", "value": 3}
//
// Reads the file without changing it (no folder or file is created, nothing moved),
// through the store's read-only SettingsFile.
// Returns the process exit code: 0, or 1 when the file exists but cannot be read.
#include <filesystem>
#include <iosfwd>

namespace app {

int DumpSettings(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace app
