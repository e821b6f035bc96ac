#pragma once
// SdlLibrary: the SDL2 calls of the window, its input, sound, vibration and the phone's
// services, found on first use. The desktop build loads SDL2 (a SharedLibrary) only when
// a window, a sound device or another SDL service is first asked for, so a headless run
// does not load it and the 50-odd libraries it brings (X11, Wayland, the sound servers).
// A phone build links SDL2 in (docs/android.md) and fills the same table from it.
//
//   const SdlLibrary* sdl = SdlLibrary::Get();
//   if (!sdl) return Failure(SdlLibrary::LoadError());   // names the library and why
//   sdl->InitSubSystem(SDL_INIT_VIDEO);
#include <SDL.h>

#include <string>

namespace engine {

// Each call by its name without the "SDL_" prefix.
#define SHEEP_SDL_CALLS(X)    \
    X(InitSubSystem)          \
    X(QuitSubSystem)          \
    X(GetError)               \
    X(SetHint)                \
    X(free)                   \
    X(CreateWindow)           \
    X(DestroyWindow)          \
    X(GetWindowSize)          \
    X(GetDisplayUsableBounds) \
    X(GetCurrentVideoDriver)  \
    X(GL_SetAttribute)        \
    X(GL_CreateContext)       \
    X(GL_DeleteContext)       \
    X(GL_GetProcAddress)      \
    X(GL_GetDrawableSize)     \
    X(GL_SetSwapInterval)     \
    X(GL_SwapWindow)          \
    X(PollEvent)              \
    X(WaitEventTimeout)       \
    X(LogMessage)             \
    X(GetCurrentAudioDriver)  \
    X(RWFromFile)             \
    X(RWFromConstMem)         \
    X(RWsize)                 \
    X(RWread)                 \
    X(RWclose)                \
    X(GetPrefPath)            \
    X(GetPreferredLocales)    \
    X(OpenURL)                \
    X(NumHaptics)             \
    X(HapticOpen)             \
    X(HapticName)             \
    X(HapticRumbleInit)       \
    X(HapticRumblePlay)       \
    X(HapticClose)

struct SdlLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): `name` is the member's name, not a value
#define SHEEP_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    SHEEP_SDL_CALLS(SHEEP_SDL_MEMBER)
#undef SHEEP_SDL_MEMBER

    /// The calls, loaded on the first call (thread-safe); null when the library or one of
    /// its calls cannot be found.
    static const SdlLibrary* Get();
    /// Why Get() is null: "cannot load libSDL2-2.0.so.0: <the loader's words>".
    static const std::string& LoadError();
};

}  // namespace engine
