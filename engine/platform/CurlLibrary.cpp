#include "engine/platform/CurlLibrary.h"

#ifndef SHEEP_CURL_LINKED
#include <SDL.h>
#endif

namespace engine {

namespace {

struct Loaded {
    CurlLibrary calls;
    bool ok = false;
    std::string error;
};

const Loaded& Library() {
    static const Loaded loaded = [] {
        Loaded l;
#ifdef SHEEP_CURL_LINKED
#define SHEEP_CURL_LINK(name) l.calls.name = &curl_##name;
        SHEEP_CURL_CALLS(SHEEP_CURL_LINK)
#undef SHEEP_CURL_LINK
        l.ok = true;
#else
        l.ok = CurlLibrary::Load(SHEEP_CURL_LIBRARY, l.calls, l.error);
#endif
        if (l.ok) l.calls.global_init(CURL_GLOBAL_DEFAULT);
        return l;
    }();
    return loaded;
}

}  // namespace

#ifndef SHEEP_CURL_LINKED
// SDL's loader works the same on every platform SDL runs on; the library stays loaded
// for the life of the process (curl keeps global state).
bool CurlLibrary::Load(const char* file, CurlLibrary& into, std::string& error) {
    void* library = SDL_LoadObject(file);
    if (!library) {
        error = std::string("cannot load ") + file + ": " + SDL_GetError();
        return false;
    }
#define SHEEP_CURL_FIND(name)                                                                   \
    into.name = reinterpret_cast<decltype(into.name)>(SDL_LoadFunction(library, "curl_" #name)); \
    if (!into.name) {                                                                           \
        error = std::string("cannot load ") + file + ": it has no curl_" #name;                 \
        SDL_UnloadObject(library);                                                              \
        return false;                                                                           \
    }
    SHEEP_CURL_CALLS(SHEEP_CURL_FIND)
#undef SHEEP_CURL_FIND
    return true;
}
#endif

const CurlLibrary* CurlLibrary::Get() { return Library().ok ? &Library().calls : nullptr; }

const std::string& CurlLibrary::LoadError() { return Library().error; }

}  // namespace engine
