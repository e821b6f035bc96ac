/*
 * Fills one process-wide table of SDL function pointers, from symbols linked into the program or
 * by name from a shared library, and hands out the table or the reason there is none.
 */
#include "engine/platform/SdlLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

LoadedCalls<SdlLibrary> Load() {
#ifdef SHEEP_SDL_LINKED
    SdlLibrary calls;
#define SHEEP_SDL_LINK(name) calls.name = &SDL_##name;
    SHEEP_SDL_CALLS(SHEEP_SDL_LINK)
#undef SHEEP_SDL_LINK
    return LoadedCalls<SdlLibrary>::Linked(calls);
#else
    return LoadedCalls<SdlLibrary>::From(SHEEP_SDL_LIBRARY, [](const SharedLibrary& library, SdlLibrary& calls) {
// The first name not found ends the look-up with its failure, so callers get a complete table or
// null.
#define SHEEP_SDL_FIND(name) \
    if (Result<> call = library.Find("SDL_" #name, calls.name); !call) return call;
        SHEEP_SDL_CALLS(SHEEP_SDL_FIND)
#undef SHEEP_SDL_FIND
        return Result<>{};
    });
#endif
}

const LoadedCalls<SdlLibrary>& Library() {
    static const LoadedCalls<SdlLibrary> loaded = Load();
    return loaded;
}

}  // namespace

const SdlLibrary* SdlLibrary::Get() { return Library().Get(); }

const std::string& SdlLibrary::LoadError() { return Library().error; }

}  // namespace engine
