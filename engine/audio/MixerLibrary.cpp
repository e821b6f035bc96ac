#include "engine/audio/MixerLibrary.h"

#ifndef SHEEP_MIXER_LINKED
#include "engine/platform/SharedLibrary.h"

#include <optional>
#endif

namespace engine {

namespace {

struct Loaded {
    MixerLibrary calls;
    bool ok = false;
    std::string error;
};

Loaded Load() {
    Loaded loaded;
#ifdef SHEEP_MIXER_LINKED
#define SHEEP_MIX_LINK(name) loaded.calls.name = &Mix_##name;
    SHEEP_MIX_CALLS(SHEEP_MIX_LINK)
#undef SHEEP_MIX_LINK
    loaded.ok = true;
#else
    std::optional<SharedLibrary> library = SharedLibrary::Open(SHEEP_MIXER_LIBRARY, loaded.error);
    if (!library) return loaded;
#define SHEEP_MIX_FIND(name)                                                   \
    if (!library->Find("Mix_" #name, loaded.calls.name, loaded.error)) {       \
        library->Close();                                                      \
        return loaded;                                                         \
    }
    SHEEP_MIX_CALLS(SHEEP_MIX_FIND)
#undef SHEEP_MIX_FIND
    loaded.ok = true;
#endif
    return loaded;
}

const Loaded& Library() {
    static const Loaded loaded = Load();
    return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() { return Library().ok ? &Library().calls : nullptr; }

const std::string& MixerLibrary::LoadError() { return Library().error; }

}  // namespace engine
