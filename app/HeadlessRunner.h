#pragma once
// Runs the game's frame loop without a window: fixed frame time of 0.02 s, input from a
// replay file or none, optional recording. It ends by printing how the run ended as one
// JSON line, then (with --state-hash) the state hash as the last stdout line:
//   {"frames": 600, "ended_by": "frames", "current_level": 1, "top_window": "Game", "paused": false}
// ended_by: "frames" (--frames ran out), "replay" (the replay's frames ran out),
// "back_key" (the back key quit), "window_closed" (a quit event, such as a closed window).
#include "app/Options.h"

#include <filesystem>

namespace app {

/// Returns the process exit code (0, or 2 for an unreadable file or a scene that fails to load).
int RunHeadless(const Options& options, const std::filesystem::path& dataDir);

}  // namespace app
