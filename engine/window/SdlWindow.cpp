#include "engine/window/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

glm::ivec2 FitWindowSize(glm::ivec2 requested, glm::ivec2 usable) {
    if (requested.x <= 0 || requested.y <= 0 || usable.x <= 0 || usable.y <= 0)
        return glm::max(requested, glm::ivec2(1));
    const float scale =
        std::min({1.0f, float(usable.x) / float(requested.x), 0.9f * float(usable.y) / float(requested.y)});
    return glm::max(glm::ivec2(glm::round(glm::vec2(requested) * scale)), glm::ivec2(1));
}

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const WindowConfig& config,
                                                   const std::function<void()>& displayReached) {
    // One path for the primary pointer: touch arrives as finger events, the mouse as
    // mouse events, and SDL must not copy either into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
    // Asking SDL would try every driver and let each complain on stderr; one line will do.
    if (!(asked && *asked) && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return Failure("no display (DISPLAY and WAYLAND_DISPLAY are not set)");
    // X only: a Wayland attempt without a compositor prints its own complaint.
    if (!(asked && *asked) && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Failure(std::string("no display (") + SDL_GetError() + ")");
    w->_videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) && !(asked && *asked))
        return Failure("no display (DISPLAY and WAYLAND_DISPLAY reach no server)");
    if (displayReached) displayReached();

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    glm::ivec2 size = config.size;
    SDL_Rect usable;
    if (config.fitToScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = FitWindowSize(config.size, {usable.w, usable.h});
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->_window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!w->_window) return Failure(std::string("cannot create the window (") + SDL_GetError() + ")");
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) return Failure(std::string("no OpenGL ES 3.0 context (") + SDL_GetError() + ")");
    return w;
}

SdlWindow::~SdlWindow() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

void SdlWindow::SetSwapInterval(int interval) {
    interval = interval > 0 ? 1 : 0;
    if (interval == _swapInterval) return;
    _swapInterval = interval;
    SDL_GL_SetSwapInterval(interval);
}

void SdlWindow::Present() { SDL_GL_SwapWindow(_window); }

}  // namespace engine
