#pragma once
// PointerEventData: what the event system knows about one pointer (the mouse or a
// finger) while it is pressed; handlers receive it with every pointer event.
#include "engine/core/Object.h"
#include "engine/input/Input.h"

#include <glm/glm.hpp>

namespace engine {

class SceneObject;

struct PointerEventData {
    int pointerId = kMouseId;       ///< kMouseId, or the touch's finger id
    glm::vec2 position{0.0f};       ///< screen pixels, origin bottom left
    glm::vec2 delta{0.0f};          ///< movement since the last frame, pixels
    glm::vec2 pressPosition{0.0f};  ///< where it went down
    double clickTime = 0.0;         ///< unscaled seconds of the last click
    int clickCount = 0;             ///< clicks in a row (0.3 s apart at most)
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<SceneObject> pointerPress;           ///< object that took the press (or would take the click)
    Ref<SceneObject> pointerDrag;            ///< object that takes the drag events
    Ref<SceneObject> pointerCurrentRaycast;  ///< object of the top-most graphic under the pointer
};

}  // namespace engine
