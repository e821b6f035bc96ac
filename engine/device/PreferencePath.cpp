#include "engine/device/PreferencePath.h"

#include "engine/platform/SdlLibrary.h"

namespace engine {

Result<std::filesystem::path> PreferencePath(const std::string& application) {
    const SdlLibrary* sdl = SdlLibrary::Get();
    if (!sdl) return Failure(std::string("no preference folder for '") + application + "': " + SdlLibrary::LoadError());
    // No organisation folder: the desktop's default data directory is the same folder.
    char* path = sdl->GetPrefPath("", application.c_str());
    if (!path) return Failure(std::string("no preference folder for '") + application + "': " + sdl->GetError());
    std::filesystem::path dir(path);
    sdl->free(path);
    return dir;
}

}  // namespace engine
