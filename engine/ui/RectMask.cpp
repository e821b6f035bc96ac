/*
 * Takes a mask's clip area from the RectTransform beside it, or a default-constructed Rect without
 * one.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask::ScreenRect() const {
    if (const auto* rt = GetComponent<RectTransform>()) return rt->WorldRect();
    return {};
}

}  // namespace engine
