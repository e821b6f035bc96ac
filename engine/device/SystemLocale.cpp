#include "engine/device/SystemLocale.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace engine {

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> codes;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = locales; l->language; ++l) codes.emplace_back(l->language);
        SDL_free(locales);
    }
    if (const char* lang = std::getenv("LANG"); lang && *lang) codes.emplace_back(lang);
    return codes;
}

}  // namespace engine
