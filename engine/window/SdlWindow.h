#pragma once
// SdlWindow: the game's window with its OpenGL ES 3.0 context. Portrait 720x1280 by
// default, scaled down (aspect kept) to fit the screen, or the whole screen; resizable;
// high-DPI aware, so the drawable (pixels) may be larger than the window (points).
//
//   auto window = SdlWindow::Open({});   // a failure says why (no display, no GL)
//   if (!window) return Fail(window.error());
//   (*window)->SetSwapInterval(0);
//   ... draw ... (*window)->Present();
//
// SDL falls back to an off-screen driver when there is no display; that counts as "no
// display" unless SDL_VIDEODRIVER asks for it by name. SDL2 itself is loaded here, with
// the first window (SdlLibrary).
//
// Making the window and its context loads the GL driver, the longest part of a start:
// `displayReached` runs once a display has answered, before that, so a caller can start
// work that needs no GL meanwhile (on another thread: SDL's video stays on this one).
#include "engine/core/Result.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct SdlLibrary;

struct WindowConfig {
    std::string title = "Sheep";
    glm::ivec2 size{720, 1280};  ///< points, before fitting to the screen
    bool fitToScreen = true;
    bool resizable = true;
    /// The whole screen, as on a phone (size and fitting are then ignored).
    bool fullscreen = false;
};

class SdlWindow {
public:
    static Result<std::unique_ptr<SdlWindow>> Open(const WindowConfig& config,
                                                   const std::function<void()>& displayReached = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return _window; }
    /// Finds a GL function of the window's context by name ("glClear"), null when it has
    /// none: how the GL back end takes its calls (it links no GL library).
    auto glProcAddress() const -> void* (*)(const char* name);
    glm::ivec2 WindowSize() const;    ///< points
    glm::ivec2 DrawableSize() const;  ///< pixels
    /// 0: present at once; 1: wait for the display's refresh. Applied only on change.
    void SetSwapInterval(int interval);
    void Present();

private:
    explicit SdlWindow(const SdlLibrary& sdl) : _sdl(sdl) {}

    const SdlLibrary& _sdl;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _swapInterval = -1;
    bool _videoStarted = false;
};

/// The window size that fits `requested` into `usable` (both points), aspect kept,
/// never larger than requested. A tenth of the height stays free for the title bar.
glm::ivec2 FitWindowSize(glm::ivec2 requested, glm::ivec2 usable);

}  // namespace engine
