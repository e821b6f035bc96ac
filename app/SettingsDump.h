#pragma once
// DumpSettings: what `sheep --settings [--data-dir DIR]` prints. Every stored key of the
// settings store in DIR, one JSON object a line, in key order:
//
//   {"key": "current_level", "type": "int", "value": 3}
//
// Reads the file without changing it (no folder or file is created, nothing moved),
// through the store's read-only SettingsFile.
// Returns the process exit code: 0, or 1 when the file exists but cannot be read.
// The same lines carry a store's content in a crash report, and read back into a table.
#include "engine/core/Result.h"
#include "engine/store/SettingsFile.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace app {

int DumpSettings(const std::filesystem::path& dataDir, std::ostream& out);

/// Every entry of `table` as DumpSettings prints it, one line each.
std::string SettingLines(const engine::SettingsTable& table);
/// One such line into `table`; the failure says what is wrong with it.
engine::Result<> ReadSettingLine(std::string_view line, engine::SettingsTable& table);

}  // namespace app
