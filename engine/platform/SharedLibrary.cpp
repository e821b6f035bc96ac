/*
 * Wraps SDL's loader: a failed load or look-up comes back as error text, and no destructor unloads
 * the library, so Close alone releases it.
 */
#include "engine/platform/SharedLibrary.h"

#include <SDL.h>

namespace engine {

std::optional<SharedLibrary> SharedLibrary::Open(const char* file, std::string& error) {
    void* handle = SDL_LoadObject(file);
    if (!handle) {
        error = std::string("cannot load ") + file + ": " + SDL_GetError();
        return std::nullopt;
    }
    return SharedLibrary(file, handle);
}

void* SharedLibrary::Address(const char* name, std::string& error) const {
    void* address = SDL_LoadFunction(_handle, name);
    if (!address) error = "cannot load " + _file + ": it has no " + name;
    return address;
}

void SharedLibrary::Close() {
    // The handle is nulled so that a second Close does nothing.
    if (_handle) SDL_UnloadObject(_handle);
    _handle = nullptr;
}

}  // namespace engine
