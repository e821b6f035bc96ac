/*
 * Drains SDL's queue into _pending, which Poll hands over and empties on each call. An event first
 * updates the background, exposed and low-memory flags, then is offered to TranslateSdlEvent, so a
 * lifecycle event counts even when it yields no input.
 */
#include "engine/window/SdlInputSource.h"

#include "engine/platform/SdlLibrary.h"
#include "engine/window/SdlInputTranslate.h"

namespace engine {

namespace {

SdlViewport ViewportOf(const SdlLibrary* sdl, SDL_Window* window) {
    SdlViewport viewport;
    // The default viewport stands in when there is no library or window to ask.
    if (!sdl || !window) return viewport;
    int w = 0, h = 0, dw = 0, dh = 0;
    sdl->GetWindowSize(window, &w, &h);
    sdl->GL_GetDrawableSize(window, &dw, &dh);
    // A window without a GL surface reports no drawable: points are pixels then.
    if (dw <= 0 || dh <= 0) {
        dw = w;
        dh = h;
    }
    viewport.windowSize = {float(w), float(h)};
    viewport.drawableSize = {float(dw), float(dh)};
    return viewport;
}

}  // namespace

SdlInputSource::SdlInputSource(SDL_Window* window) : _sdl(SdlLibrary::Get()), _window(window) { _pending.reserve(64); }

void SdlInputSource::Pump() {
    if (!_sdl) return;  // without SDL there is no queue to drain
    SDL_Event event;
    while (_sdl->PollEvent(&event)) Handle(event);
}

void SdlInputSource::WaitForEvent(int timeoutMs) {
    if (!_sdl) return;
    SDL_Event event;
    // WaitEventTimeout takes the event off the queue, so it must be handled here before Pump
    // fetches the rest.
    if (_sdl->WaitEventTimeout(&event, timeoutMs)) Handle(event);
    Pump();
}

void SdlInputSource::Handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: _background = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                _background = false;
                _exposed = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED: _exposed = true; break;
            default: break;
        }
    } else if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_DIDENTERBACKGROUND) {
        _background = true;
    } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
        _background = false;
    } else if (event.type == SDL_APP_LOWMEMORY) {
        _lowMemory = true;
    }

    InputEvent out{InputEventType::PointerMove};
    if (!TranslateSdlEvent(event, ViewportOf(_sdl, _window), out)) return;
    // _focused starts empty, which differs from both true and false, so the first focus event
    // passes whatever it says.
    if (out.type == InputEventType::Focus) {
        // Minimising says "focus lost" and "background"; the game hears it once.
        if (out.focused == _focused) return;
        _focused = out.focused;
    }
    // The flag is kept apart from the queued event, so DiscardPending does not lose a quit.
    if (out.type == InputEventType::Quit) _quit = true;
    _pending.push_back(out);
}

void SdlInputSource::Poll(std::int64_t, std::vector<InputEvent>& out) {
    // The Resize goes out ahead of the pumped events, so the receiver knows the size before it
    // reads their positions.
    if (!_sentSize) {
        _sentSize = true;
        out.push_back({InputEventType::Resize, kMouseId, ViewportOf(_sdl, _window).drawableSize});
    }
    // Picks up what arrived since the loop's last pump, so it is not a frame late.
    Pump();
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

}  // namespace engine
