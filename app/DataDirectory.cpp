/*
 * Chooses the game's data directory and makes sure that it exists. A requested path wins;
 * otherwise the fallback selects the phone's preference folder or the desktop path taken from the
 * environment. Whichever is chosen is then created and checked in the same way.
 */
#include "app/DataDirectory.h"

#include "engine/device/PreferencePath.h"

#include <cstdlib>

namespace app {

namespace {

std::filesystem::path DesktopDataDirectory() {
    // An empty variable counts as unset: with XDG_DATA_HOME empty and HOME=/home/user the result
    // is /home/user/.local/share/sheep. With neither, the path is relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "sheep";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/sheep";
    return ".sheep";
}

}  // namespace

engine::Result<std::filesystem::path> PrepareDataDirectory(const std::string& requested) {
#ifdef SHEEP_PHONE
    return PrepareDataDirectory(requested, DataDirectoryDefault::Phone);
#else
    return PrepareDataDirectory(requested, DataDirectoryDefault::Desktop);
#endif
}

engine::Result<std::filesystem::path> PrepareDataDirectory(const std::string& requested,
                                                           DataDirectoryDefault fallback) {
    std::filesystem::path dir;
    if (!requested.empty()) {
        dir = requested;
    } else if (fallback == DataDirectoryDefault::Phone) {
        const engine::Result<std::filesystem::path> pref = engine::PreferencePath("sheep");
        if (!pref) return engine::Failure("cannot find the data directory: " + pref.error());
        dir = *pref;
    } else {
        dir = DesktopDataDirectory();
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test covers a path that is there but is no directory, in case create_directories
    // sets no error for it; `ec` would then have no message to show.
    if (ec || !std::filesystem::is_directory(dir))
        return engine::Failure("cannot create the data directory '" + dir.string() +
                               "': " + (ec ? ec.message() : "not a directory"));
    return dir;
}

}  // namespace app
