#pragma once
// SdlInputSource: the window's input for the runtime. It drains SDL's event queue,
// turns the events into InputEvents (through SdlInputTranslate), and tells the frame
// loop whether the app is in the background (minimised, hidden, or sent away on a
// phone) so the loop can stop until it comes back.
//
//   SdlInputSource input(window.handle());
//   InputSystem::Of(runtime).SetSource(&input);
//   input.Pump();
//   if (input.inBackground() && !input.HasPending()) input.WaitForEvent(250);
//   else runtime.Step();                       // Step polls the events pumped so far
//
// The first poll reports the drawable size (a Resize event), so the input layer and
// the canvases see the real screen from frame 0. A focus change is reported once,
// however many SDL events say it. The system ending the app (SDL_APP_TERMINATING) is a
// quit; its low-memory notice and a window that lost its picture are flags the loop
// takes (TakeLowMemory, TakeExposed).
#include "engine/input/Input.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct SdlLibrary;

class SdlInputSource : public InputSource {
public:
    /// `window` gives the point-to-pixel scale; null treats points as pixels (720x1280).
    /// SDL is loaded here if no window has loaded it; without it the source stays empty.
    explicit SdlInputSource(SDL_Window* window);

    /// Moves every queued SDL event into this source.
    void Pump();
    /// Blocks until SDL has an event or `timeoutMs` passed, then pumps.
    void WaitForEvent(int timeoutMs);
    bool HasPending() const { return !_pending.empty(); }
    bool inBackground() const { return _background; }
    bool quitRequested() const { return _quit; }
    /// Forgets the pumped events (a replayed run only listens for the close button).
    void DiscardPending() { _pending.clear(); }
    /// Whether the system asked for memory back since the last call.
    bool TakeLowMemory() { return std::exchange(_lowMemory, false); }
    /// Whether the window needs drawing again (shown, exposed) since the last call.
    bool TakeExposed() { return std::exchange(_exposed, false); }

    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;

private:
    void Handle(const SDL_Event& event);

    const SdlLibrary* _sdl;
    SDL_Window* _window;
    std::vector<InputEvent> _pending;
    bool _sentSize = false;
    std::optional<bool> _focused;  ///< unknown until the first focus event: a launch's gain counts
    bool _background = false;
    bool _quit = false;
    bool _lowMemory = false;
    bool _exposed = false;
};

}  // namespace engine
