#pragma once
// PrintAnalyticsOutbox: what `sheep --analytics-outbox [--data-dir DIR]` prints: every
// queued analytics event of DIR/analytics.db, oldest first, one JSON object a line:
//
//   {"id": "9f...", "service": "AppMetrica", "name": "progress", "params": {"progress_load_level": 1}}
//
// Reads the file without changing it (AnalyticsOutbox::ReadAll); needs no runtime and no
// display. Returns the exit
// code: 0, or 1 (with the reason on `err`) when the file exists but cannot be read.
#include <filesystem>
#include <iosfwd>

namespace app {

int PrintAnalyticsOutbox(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace app
