#pragma once
// CanvasRegistry: the root canvases of a runtime, bottom to top. A runtime service that
// canvases join when enabled. Once a frame, before drawing (UI layout phase), it fits
// canvases to the screen, refreshes their layouts, and rebuilds the vertex streams of
// graphics marked dirty and their clip rectangles. Pointer events in between hit the
// layout as it was drawn, refitted only when the screen changed size meanwhile.
//
//   auto& canvases = CanvasRegistry::Of(runtime);
//   if (Graphic* top = canvases.RaycastTop(Input::PointerPosition())) ...
#include "engine/core/FrameHook.h"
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
    /// The runtime's canvases, made on first use.
    static CanvasRegistry& Of(Runtime& runtime);
    /// The current runtime's canvases, for a caller that holds no runtime; null without one.
    static CanvasRegistry* Current();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// Bottom to top: by sortingOrder, then by the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return _canvases; }

    /// Fits the canvases to the input layer's screen size (cheap when it did not change).
    void FitToScreen();
    /// Screen fit, re-parented or moved rectangles, layout groups: the frame's one pass.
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
