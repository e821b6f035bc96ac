#pragma once
// Turns SDL events into InputEvents. SDL reports mouse positions in window points with
// y down and touches normalised with y down; the input layer wants drawable pixels with
// the origin at the bottom left and y up. This is the one place that converts.
#include "engine/input/Input.h"

#include <SDL2/SDL_events.h>

namespace engine {

struct SdlViewport {
    glm::vec2 windowSize{720.0f, 1280.0f};    ///< points (SDL_GetWindowSize)
    glm::vec2 drawableSize{720.0f, 1280.0f};  ///< pixels (SDL_GL_GetDrawableSize)
};

/// Pixels, origin bottom left, y up, for a point in window coordinates (y down).
glm::vec2 WindowPointToPixels(const SdlViewport& viewport, float x, float y);

/// False when the event means nothing to the input layer.
bool TranslateSdlEvent(const SDL_Event& event, const SdlViewport& viewport, InputEvent& out);

}  // namespace engine
