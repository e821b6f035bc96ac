#include "engine/device/PreferencePath.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

namespace engine {

Result<std::filesystem::path> PreferencePath(const std::string& application) {
    // No organisation folder: the desktop's default data directory is the same folder.
    char* path = SDL_GetPrefPath("", application.c_str());
    if (!path) return Failure(std::string("no preference folder for '") + application + "': " + SDL_GetError());
    std::filesystem::path dir(path);
    SDL_free(path);
    return dir;
}

}  // namespace engine
