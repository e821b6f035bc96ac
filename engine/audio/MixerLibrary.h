#pragma once
// MixerLibrary: the SDL2_mixer calls of the sound back end, found when the device first
// opens. The desktop build loads SDL2_mixer (a SharedLibrary) then, after the first frame
// is shown, so a start does not load it and the codec libraries it brings (MIDI, MOD,
// Opus, Vorbis... which the game's WAV sounds never use). A phone build links it in
// (docs/android.md) and fills the same table from it.
//
//   const MixerLibrary* mix = MixerLibrary::Get();
//   if (!mix) return Fail(MixerLibrary::LoadError());   // names the library and why
//   mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
#include <SDL_mixer.h>

#include <string>

namespace engine {

// Each call by its name without the "Mix_" prefix.
#define SHEEP_MIX_CALLS(X) \
    X(OpenAudio)           \
    X(CloseAudio)          \
    X(AllocateChannels)    \
    X(ReserveChannels)     \
    X(GroupChannels)       \
    X(GroupAvailable)      \
    X(GroupOldest)         \
    X(HaltChannel)         \
    X(FreeChunk)           \
    X(LoadWAV_RW)          \
    X(PlayChannel)         \
    X(Volume)              \
    X(Pause)               \
    X(Resume)              \
    X(SetPostMix)

struct MixerLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): `name` is the member's name, not a value
#define SHEEP_MIX_MEMBER(name) decltype(&Mix_##name) name = nullptr;
    SHEEP_MIX_CALLS(SHEEP_MIX_MEMBER)
#undef SHEEP_MIX_MEMBER

    /// The calls, loaded on the first call (thread-safe); null when the library or one
    /// of its calls cannot be found.
    static const MixerLibrary* Get();
    /// Why Get() is null: "cannot load libSDL2_mixer-2.0.so.0: <the loader's words>".
    static const std::string& LoadError();
};

}  // namespace engine
