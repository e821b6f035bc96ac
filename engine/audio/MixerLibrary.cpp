/*
 * Fills the table of SDL2_mixer calls, either from functions linked into the program or by finding
 * each in a shared library. SHEEP_MIX_CALLS generates both the members and their assignments, so a
 * call added to that list is filled in both builds.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

LoadedCalls<MixerLibrary> Load() {
#ifdef SHEEP_MIXER_LINKED
    MixerLibrary calls;
#define SHEEP_MIX_LINK(name) calls.name = &Mix_##name;
    SHEEP_MIX_CALLS(SHEEP_MIX_LINK)
#undef SHEEP_MIX_LINK
    return LoadedCalls<MixerLibrary>::Linked(calls);
#else
    return LoadedCalls<MixerLibrary>::From(SHEEP_MIXER_LIBRARY, [](const SharedLibrary& library, MixerLibrary& calls) {
#define SHEEP_MIX_FIND(name) \
    if (Result<> call = library.Find("Mix_" #name, calls.name); !call) return call;
        SHEEP_MIX_CALLS(SHEEP_MIX_FIND)
#undef SHEEP_MIX_FIND
        return Result<>{};
    });
#endif
}

const LoadedCalls<MixerLibrary>& Library() {
    // Load runs once, and its result is kept, a failure included: later calls do not try again.
    static const LoadedCalls<MixerLibrary> loaded = Load();
    return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() { return Library().Get(); }

const std::string& MixerLibrary::LoadError() { return Library().error; }

}  // namespace engine
