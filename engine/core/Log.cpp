/*
 * Sends each log line to the innermost live ScopedLogCapture, or to stderr when there is none. The
 * captures form a chain from g_capture through _outer, so they must be destroyed in the reverse
 * order of their creation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

ScopedLogCapture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Info;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view module, std::string_view text) {
    // This comes before the level check, so a capture also collects lines below g_minimum.
    if (g_capture) {
        g_capture->_lines.push_back({level, std::string(module), std::string(text)});
        // Read once, at the first captured line; changing the variable later has no effect.
        static const bool echo = std::getenv("SHEEP_LOG_STDERR") != nullptr;
        if (!echo) return;
    }
    if (level < g_minimum) return;
    std::fprintf(stderr, "%s: %.*s: %.*s\n", LevelName(level), int(module.size()), module.data(),
                 int(text.size()), text.data());
}

void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }

ScopedLogCapture::ScopedLogCapture() : _outer(g_capture) { g_capture = this; }

ScopedLogCapture::~ScopedLogCapture() { g_capture = _outer; }

bool ScopedLogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (const LogLine& line : _lines)
        if (line.level >= level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
