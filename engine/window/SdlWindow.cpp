/*
 * Opens a window and its GL context through SDL's loaded functions, in a fixed order: display
 * check, library, hints, video, attributes, window, context. A failure returns a message, and the
 * destructor of the half-built object undoes just the steps that succeeded, judging by the null
 * handles and the video flag. Once open, the methods forward to SDL with the stored window.
 */
#include "engine/window/SdlWindow.h"

#include "engine/platform/SdlLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

// The smallest of three factors wins: 1, the width ratio and nine tenths of the height ratio. For
// 720x1280 in 1920x1080 that is 0.9 * 1080 / 1280 = 0.759, giving 547x972. If either size is not
// positive, nothing is scaled and the request is only raised to at least 1.
glm::ivec2 FitWindowSize(glm::ivec2 requested, glm::ivec2 usable) {
    if (requested.x <= 0 || requested.y <= 0 || usable.x <= 0 || usable.y <= 0)
        return glm::max(requested, glm::ivec2(1));
    const float scale =
        std::min({1.0f, float(usable.x) / float(requested.x), 0.9f * float(usable.y) / float(requested.y)});
    return glm::max(glm::ivec2(glm::round(glm::vec2(requested) * scale)), glm::ivec2(1));
}

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const WindowConfig& config,
                                                   const std::function<void()>& displayReached) {
    // A driver named in the environment turns off the no-display checks below; an empty value
    // counts as unset.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
    // Asking SDL would try every driver and let each complain on stderr; one line will do.
    // Checked before SDL is loaded, so a run without a display never loads it.
    if (!(asked && *asked) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return Failure("no display (DISPLAY and WAYLAND_DISPLAY are not set)");
#endif
    const SdlLibrary* sdl = SdlLibrary::Get();
    if (!sdl) return Failure("no window: " + SdlLibrary::LoadError());
    // One path for the primary pointer: touch arrives as finger events, the mouse as
    // mouse events, and SDL must not copy either into the other.
    sdl->SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl->SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#if defined(__linux__) && !defined(__ANDROID__)
    // X only: a Wayland attempt without a compositor prints its own complaint.
    if (!(asked && *asked) && !std::getenv("WAYLAND_DISPLAY")) sdl->SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<SdlWindow> w(new SdlWindow(*sdl));
    if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) return Failure(std::string("no display (") + sdl->GetError() + ")");
    w->_videoStarted = true;
    const char* driver = sdl->GetCurrentVideoDriver();
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) && !(asked && *asked))
        return Failure("no display (DISPLAY and WAYLAND_DISPLAY reach no server)");
    if (displayReached) displayReached();

    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl->GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl->GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    glm::ivec2 size = config.size;
    SDL_Rect usable;
    // Fitting looks at display 0; if its bounds cannot be read, the configured size stands.
    if (config.fitToScreen && sdl->GetDisplayUsableBounds(0, &usable) == 0)
        size = FitWindowSize(config.size, {usable.w, usable.h});
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->_window =
        sdl->CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!w->_window) return Failure(std::string("cannot create the window (") + sdl->GetError() + ")");
    w->_context = sdl->GL_CreateContext(w->_window);
    if (!w->_context) return Failure(std::string("no OpenGL ES 3.0 context (") + sdl->GetError() + ")");
    return w;
}

// Reverse order of creation: the context goes before its window, and video stops last.
SdlWindow::~SdlWindow() {
    if (_context) _sdl.GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) _sdl.DestroyWindow(_window);
    if (_videoStarted) _sdl.QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    _sdl.GetWindowSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    _sdl.GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

// Positive values become 1, the rest 0. The stored value starts at -1, so the first call always
// reaches SDL, which applies the interval to the current GL context.
void SdlWindow::SetSwapInterval(int interval) {
    interval = interval > 0 ? 1 : 0;
    if (interval == _swapInterval) return;
    _swapInterval = interval;
    _sdl.GL_SetSwapInterval(interval);
}

auto SdlWindow::glProcAddress() const -> void* (*)(const char* name) { return _sdl.GL_GetProcAddress; }

void SdlWindow::Present() { _sdl.GL_SwapWindow(_window); }

}  // namespace engine
