#include "engine/window/SdlLogSink.h"

#include <SDL2/SDL.h>

namespace engine {

void SdlLogSink(LogLevel level, std::string_view module, std::string_view text) {
    SDL_LogPriority priority = SDL_LOG_PRIORITY_INFO;
    if (level == LogLevel::Warning) priority = SDL_LOG_PRIORITY_WARN;
    if (level == LogLevel::Error) priority = SDL_LOG_PRIORITY_ERROR;
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s: %.*s", int(module.size()), module.data(),
                   int(text.size()), text.data());
}

}  // namespace engine
