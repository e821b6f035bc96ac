#include "app/DataDirectory.h"

#include "engine/device/PreferencePath.h"

#include <cstdlib>

namespace app {

namespace {

std::filesystem::path DesktopDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "sheep";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/sheep";
    return ".sheep";
}

}  // namespace

std::optional<std::filesystem::path> PrepareDataDirectory(const std::string& requested, std::string& error) {
#ifdef SHEEP_PHONE
    return PrepareDataDirectory(requested, error, DataDirectoryDefault::Phone);
#else
    return PrepareDataDirectory(requested, error, DataDirectoryDefault::Desktop);
#endif
}

std::optional<std::filesystem::path> PrepareDataDirectory(const std::string& requested, std::string& error,
                                                          DataDirectoryDefault fallback) {
    std::filesystem::path dir;
    if (!requested.empty()) {
        dir = requested;
    } else if (fallback == DataDirectoryDefault::Phone) {
        const engine::Result<std::filesystem::path> pref = engine::PreferencePath("sheep");
        if (!pref) {
            error = "cannot find the data directory: " + pref.error();
            return std::nullopt;
        }
        dir = *pref;
    } else {
        dir = DesktopDataDirectory();
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot create the data directory '" + dir.string() + "': " + (ec ? ec.message() : "not a directory");
        return std::nullopt;
    }
    return dir;
}

}  // namespace app
