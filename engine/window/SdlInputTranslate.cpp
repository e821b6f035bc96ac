/*
 * Maps one SDL event at a time to at most one InputEvent and keeps no state between calls. The
 * event type picks the branch; mouse and finger positions each go through their own converter,
 * since SDL gives one in window units and the other as fractions of the window. The caller
 * supplies the current sizes in the viewport and should read `out` only after a true result,
 * because a false one leaves it untouched.
 */
#include "engine/window/SdlInputTranslate.h"

namespace engine {

// With a 360x640 window and a 720x1280 drawable the scale is 2, so (90, 160) becomes (180, 960).
glm::vec2 WindowPointToPixels(const SdlViewport& viewport, float x, float y) {
    // The floor of 1 keeps a zero window size from dividing by zero.
    const glm::vec2 scale = viewport.drawableSize / glm::max(viewport.windowSize, glm::vec2(1.0f));
    return {x * scale.x, (viewport.windowSize.y - y) * scale.y};
}

namespace {
// Fractions need only the drawable size: on 720x1280, (0.25, 0.25) becomes (180, 960).
glm::vec2 TouchToPixels(const SdlViewport& viewport, float nx, float ny) {
    return {nx * viewport.drawableSize.x, (1.0f - ny) * viewport.drawableSize.y};
}
}  // namespace

bool TranslateSdlEvent(const SDL_Event& e, const SdlViewport& viewport, InputEvent& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch arrives as finger events; synthetic mouse copies of them are ignored.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return false;
            out = {e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp, kMouseId,
                   WindowPointToPixels(viewport, float(e.button.x), float(e.button.y))};
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            // Sent whether or not a button is held, so hovering produces moves too.
            out = {InputEventType::PointerMove, kMouseId,
                   WindowPointToPixels(viewport, float(e.motion.x), float(e.motion.y))};
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const InputEventType type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                        : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                                 : InputEventType::PointerMove;
            // Finger ids are small on every platform we target; keep them clear of kMouseId.
            out = {type, int(e.tfinger.fingerId & 0x7FFFFFFF), TouchToPixels(viewport, e.tfinger.x, e.tfinger.y)};
            return true;
        }
        case SDL_KEYDOWN:
            // A held key repeats its key-down; dropping repeats gives one BackKey per press.
            if (e.key.repeat) return false;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                out = {InputEventType::BackKey};
                return true;
            }
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out = {InputEventType::Focus, kMouseId, {0, 0}, e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED};
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The size comes from the viewport, not the event, so the caller must refresh the
                // viewport before translating this one.
                out = {InputEventType::Resize, kMouseId, viewport.drawableSize};
                return true;
            }
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            out = {InputEventType::Focus, kMouseId, {0, 0}, e.type == SDL_APP_DIDENTERFOREGROUND};
            return true;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:  // the system ends the app: stop as at the close button
            out = {InputEventType::Quit};
            return true;
        default: return false;
    }
}

}  // namespace engine
