#include "engine/window/SdlAppHints.h"

#include "engine/platform/SdlLibrary.h"

namespace engine {

void SetAppLifecycleHints() {
    const SdlLibrary* sdl = SdlLibrary::Get();
    if (!sdl) return;  // the window that would read them cannot open either
    sdl->SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    sdl->SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
}

}  // namespace engine
