#pragma once
// The directory where the game keeps its files: --data-dir, else $XDG_DATA_HOME/sheep,
// else ~/.local/share/sheep. Created with its parents when missing.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

std::optional<std::filesystem::path> PrepareDataDirectory(const std::string& requested, std::string& error);

}  // namespace app
