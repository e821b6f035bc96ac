#pragma once
// CanvasRegistry: the root canvases of a runtime, bottom to top. A runtime service that
// canvases join when enabled. Every frame it fits canvases to the screen and refreshes
// their layouts (UI events phase, through the event system), and before drawing rebuilds
// the vertex streams of graphics marked dirty and their clip rectangles (render phase).
//
//   auto& canvases = runtime.Service<CanvasRegistry>();
//   if (Graphic* top = canvases.RaycastTop(Input::PointerPosition())) ...
#include "engine/core/Runtime.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

class CanvasRegistry : public FrameHook {
public:
    explicit CanvasRegistry(Runtime& runtime);

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// Bottom to top: by sortingOrder, then by the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return _canvases; }

    /// Screen fit, re-parented or moved rectangles.
    void UpdateLayouts();
    /// Clip rectangles and the vertex streams of dirty graphics.
    void RebuildGraphics();
    /// The top-most raycast-target graphic under a screen point, or null.
    Graphic* RaycastTop(const glm::vec2& screenPoint) const;

    void RunPhase(FramePhase phase) override;

private:
    void SortCanvases();

    Runtime& _runtime;
    ScopedFrameHook _hook;
    std::vector<Canvas*> _canvases;
};

}  // namespace engine
