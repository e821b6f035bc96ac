#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

LoadedCalls<MixerLibrary> Load() {
    LoadedCalls<MixerLibrary> loaded;
#ifdef SHEEP_MIXER_LINKED
#define SHEEP_MIX_LINK(name) loaded.calls.name = &Mix_##name;
    SHEEP_MIX_CALLS(SHEEP_MIX_LINK)
#undef SHEEP_MIX_LINK
    loaded.ok = true;
#else
    const Result<> found = SharedLibrary::OpenWith(SHEEP_MIXER_LIBRARY, [&](const SharedLibrary& library) -> Result<> {
#define SHEEP_MIX_FIND(name) \
    if (Result<> call = library.Find("Mix_" #name, loaded.calls.name); !call) return call;
        SHEEP_MIX_CALLS(SHEEP_MIX_FIND)
#undef SHEEP_MIX_FIND
        return {};
    });
    loaded.ok = found.ok();
    if (!found) loaded.error = found.error();
#endif
    return loaded;
}

const LoadedCalls<MixerLibrary>& Library() {
    static const LoadedCalls<MixerLibrary> loaded = Load();
    return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() { return Library().Get(); }

const std::string& MixerLibrary::LoadError() { return Library().error; }

}  // namespace engine
