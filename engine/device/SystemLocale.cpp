#include "engine/device/SystemLocale.h"

#ifdef SHEEP_PHONE
#include "engine/platform/SdlLibrary.h"
#endif

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

/// Each entry of a colon-separated list ("ru_RU.UTF-8:en"), in order.
void AppendEntries(std::string_view list, std::vector<std::string>& codes) {
    while (!list.empty()) {
        const std::size_t end = list.find(':');
        if (const std::string_view entry = list.substr(0, end); !entry.empty()) codes.emplace_back(entry);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
}

void AppendVariable(const char* name, std::vector<std::string>& codes) {
    if (const char* value = std::getenv(name); value && *value) AppendEntries(value, codes);
}

}  // namespace

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> codes;
#ifdef SHEEP_PHONE
    // The phone's configuration, which only SDL's Java side reads.
    if (const SdlLibrary* sdl = SdlLibrary::Get())
        if (SDL_Locale* locales = sdl->GetPreferredLocales()) {
            for (const SDL_Locale* l = locales; l->language; ++l) codes.emplace_back(l->language);
            sdl->free(locales);
        }
    AppendVariable("LANG", codes);  // for when SDL reports none
#else
    // What SDL answers on a desktop, read without loading it: LANG, then the fallbacks of
    // LANGUAGE.
    AppendVariable("LANG", codes);
    AppendVariable("LANGUAGE", codes);
#endif
    return codes;
}

}  // namespace engine
