#pragma once
// Runs the game in a window: SDL2 window and input, the GLES renderer, real frame time
// paced by vertical sync or the target frame rate (Application), the loop stopped while
// the app is in the background, a still screen neither drawn again nor stepped more
// than 10 times a second, and a clean quit on the close button or when the system ends
// the app (the store saves as the runtime ends). With --screenshot it plays --frames N (default 60) frames at the
// fixed headless frame time and writes the last one as a PNG. The first scene loads on a
// worker thread while the window and its GL context are made.
#include "app/Options.h"

#include <filesystem>

namespace app {

/// Returns the process exit code: 0; 2 without a display or GL context (one line on
/// stderr suggesting --headless), an unreadable replay, a scene that fails to load, or
/// a screenshot that cannot be written.
int RunWindowed(const Options& options, const std::filesystem::path& dataDir);

}  // namespace app
