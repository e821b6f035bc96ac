#include "engine/window/SdlAppHints.h"

#include <SDL2/SDL.h>

namespace engine {

void SetAppLifecycleHints() {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
}

}  // namespace engine
