#pragma once
// The directory where the game keeps its files: --data-dir, else the default of the
// build: on the desktop $XDG_DATA_HOME/sheep, else ~/.local/share/sheep; in a phone build
// (-DSHEEP_PHONE=ON) the folder SDL_GetPrefPath gives the app. Created with its parents
// when missing.
#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace app {

/// Where the data directory is when --data-dir is not given.
enum class DataDirectoryDefault { Desktop, Phone };

/// With this build's default (Phone in a phone build).
engine::Result<std::filesystem::path> PrepareDataDirectory(const std::string& requested);
engine::Result<std::filesystem::path> PrepareDataDirectory(const std::string& requested, DataDirectoryDefault fallback);

}  // namespace app
