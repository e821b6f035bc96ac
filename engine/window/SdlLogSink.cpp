#include "engine/window/SdlLogSink.h"

#include "engine/platform/SdlLibrary.h"

#include <cstdio>

namespace engine {

void SdlLogSink(LogLevel level, std::string_view module, std::string_view text) {
    const SdlLibrary* sdl = SdlLibrary::Get();
    if (!sdl) {
        // A line is never lost: without SDL it goes where the log writes by default.
        std::fprintf(stderr, "%.*s: %.*s\n", int(module.size()), module.data(), int(text.size()), text.data());
        return;
    }
    SDL_LogPriority priority = SDL_LOG_PRIORITY_INFO;
    if (level == LogLevel::Warning) priority = SDL_LOG_PRIORITY_WARN;
    if (level == LogLevel::Error) priority = SDL_LOG_PRIORITY_ERROR;
    sdl->LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s: %.*s", int(module.size()), module.data(),
                    int(text.size()), text.data());
}

}  // namespace engine
