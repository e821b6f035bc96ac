#include "engine/platform/SharedLibrary.h"

#include <SDL.h>

namespace engine {

Result<SharedLibrary> SharedLibrary::Open(const char* file) {
    void* handle = SDL_LoadObject(file);
    if (!handle) return Failure(std::string("cannot load ") + file + ": " + SDL_GetError());
    return SharedLibrary(file, handle);
}

Result<void*> SharedLibrary::Address(const char* name) const {
    void* address = SDL_LoadFunction(_handle, name);
    if (!address) return Failure("cannot load " + _file + ": it has no " + name);
    return address;
}

void SharedLibrary::Close() {
    if (_handle) SDL_UnloadObject(_handle);
    _handle = nullptr;
}

}  // namespace engine
