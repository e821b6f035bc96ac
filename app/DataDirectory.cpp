#include "app/DataDirectory.h"

#include <cstdlib>

namespace app {

std::optional<std::filesystem::path> PrepareDataDirectory(const std::string& requested, std::string& error) {
    std::filesystem::path dir;
    if (!requested.empty()) dir = requested;
    else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dir = std::filesystem::path(xdg) / "sheep";
    else if (const char* home = std::getenv("HOME"); home && *home) dir = std::filesystem::path(home) / ".local/share/sheep";
    else dir = ".sheep";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot create the data directory '" + dir.string() + "': " + (ec ? ec.message() : "not a directory");
        return std::nullopt;
    }
    return dir;
}

}  // namespace app
