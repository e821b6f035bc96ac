#pragma once
// Runs the game's frame loop without a window: fixed frame time of 0.02 s, input from a
// replay file or none, optional recording, and the state hash as the last stdout line.
#include "app/Options.h"

#include <filesystem>

namespace app {

/// Returns the process exit code (0, or 2 for an unreadable file or a scene that fails to load).
int RunHeadless(const Options& options, const std::filesystem::path& dataDir);

}  // namespace app
