#include "engine/core/Log.h"

#include "engine/core/LogHistory.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

ScopedLogCapture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Info;
Log::Sink g_sink = nullptr;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

}  // namespace

std::string_view LogTagName(LogTag tag) {
    switch (tag) {
        case LogTag::Core: return "core";
        case LogTag::Input: return "input";
        case LogTag::Assets: return "assets";
        case LogTag::Physics: return "physics";
        case LogTag::Navigation: return "nav";
        case LogTag::Animation: return "animation";
        case LogTag::Render: return "render";
        case LogTag::Ui: return "ui";
        case LogTag::Audio: return "audio";
        case LogTag::Window: return "window";
        case LogTag::Platform: return "platform";
        case LogTag::Store: return "store";
        case LogTag::Net: return "net";
        case LogTag::Device: return "device";
        case LogTag::Camera: return "camera";
        case LogTag::Collections: return "collections";
        case LogTag::Extensions: return "extensions";
        case LogTag::Localization: return "localization";
        case LogTag::Mesh: return "mesh";
        case LogTag::PhysicsHelper: return "physics helper";
        case LogTag::Pool: return "pool";
        case LogTag::Requests: return "requests";
        case LogTag::Storage: return "storage";
        case LogTag::Widgets: return "widgets";
        case LogTag::WindowsManager: return "windows manager";
        case LogTag::Analytics: return "analytics";
        case LogTag::Game: return "game";
        case LogTag::Bot: return "bot";
        case LogTag::Data: return "data";
        case LogTag::Enemies: return "enemies";
        case LogTag::Match: return "match";
        case LogTag::Player: return "player";
        case LogTag::Projectiles: return "projectiles";
        case LogTag::Scenery: return "scenery";
        case LogTag::Sound: return "sound";
        case LogTag::Joystick: return "joystick";
        case LogTag::User: return "user";
        case LogTag::Screens: return "screens";
        case LogTag::Scenes: return "scenes";
        case LogTag::App: return "app";
    }
    return "?";
}

void Log::Write(LogLevel level, LogTag tag, std::string_view text) {
    const std::string_view module = LogTagName(tag);
    LogHistory::Add(LevelName(level), module, text);
    if (g_capture) {
        g_capture->_lines.push_back({level, std::string(module), std::string(text)});
        static const bool echo = std::getenv("SHEEP_LOG_STDERR") != nullptr;
        if (!echo) return;
    }
    if (level < g_minimum) return;
    if (g_sink) {
        g_sink(level, module, text);
        return;
    }
    std::fprintf(stderr, "%s: %.*s: %.*s\n", LevelName(level), int(module.size()), module.data(), int(text.size()),
                 text.data());
}

void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }

void Log::SetSink(Sink sink) { g_sink = sink; }

ScopedLogCapture::ScopedLogCapture() : _outer(g_capture) { g_capture = this; }

ScopedLogCapture::~ScopedLogCapture() { g_capture = _outer; }

bool ScopedLogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (const LogLine& line : _lines)
        if (line.level >= level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
