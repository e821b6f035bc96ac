#pragma once
// RectMask: clips the graphics below it to its rectangle, for drawing and for hits (a
// scroll view's viewport carries one, so items scrolled out of view are neither drawn
// nor clickable). Nested masks clip to the intersection.
//
//   viewport.AddComponent<RectMask>();
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectMask : public ComponentOf<RectMask> {
public:
    /// The clip rectangle in screen pixels (axis-aligned bounds of the world corners).
    Rect ScreenRect() const;
};

}  // namespace engine
