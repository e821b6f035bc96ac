/*
 * Keeps the enabled root canvases sorted bottom to top and runs their UI layout phase. Each run
 * sorts and fits the canvases, refreshes rectangles and layout groups, and only then hands out
 * clip rectangles and rebuilds dirty graphics, since those depend on the final rectangles. Hit
 * testing shares the clipped walk with the rebuild, so both apply masks by the same rules.
 */
#include "engine/ui/CanvasRegistry.h"

#include "engine/core/Service.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHierarchy.h"

#include <algorithm>

namespace engine {

namespace {

// Raising `hi` to at least `lo` turns disjoint rectangles into an empty one instead of an inverted
// one: spans 0..100 and 150..200 give 150..150.
Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return Rect::MinMax(lo, hi);
}

// Depth-first walk that carries the clip rectangle of the masks above each object.
template <class Visit>
void WalkClipped(SceneObject& object, bool clipped, const Rect& clip, Visit&& visit) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rt = RectTransform::Of(object);
    if (const RectMask* mask = rt ? rt->mask() : nullptr; mask && mask->IsActiveAndEnabled()) {
        const Rect own = mask->ScreenRect();
        const Rect next = clipped ? Intersect(clip, own) : own;
        // The mask's own object is visited with the narrowed clip too. A false result skips this
        // object's children only; its siblings are still walked.
        if (!visit(object, rt, true, next)) return;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) WalkClipped(object.Child(i), true, next, visit);
        return;
    }
    if (!visit(object, rt, clipped, clip)) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) WalkClipped(object.Child(i), clipped, clip, visit);
}

}  // namespace

CanvasRegistry::CanvasRegistry(Runtime& runtime) : _runtime(runtime), _hook(runtime, FramePhase::UiLayout, *this) {
    _canvases.reserve(8);
}

CanvasRegistry& CanvasRegistry::Of(Runtime& runtime) { return Service<CanvasRegistry>(runtime); }

CanvasRegistry* CanvasRegistry::Current() { return CurrentService<CanvasRegistry>(); }

void CanvasRegistry::Add(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
    SortCanvases();
}

// The list holds plain pointers and owns nothing, so a canvas has to leave it before it is
// destroyed; Canvas::OnDisable does this.
void CanvasRegistry::Remove(Canvas& canvas) { std::erase(_canvases, &canvas); }

// Equal orders never swap, so they keep the order in which they were added: with 0, 5, 0 the last
// entry passes the 5 and stops behind the first 0. It runs every frame because sortingOrder is a
// public field that can change without notice.
void CanvasRegistry::SortCanvases() {
    // Insertion sort: stable, allocation-free, and the list is short and nearly sorted.
    for (std::size_t i = 1; i < _canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && _canvases[j - 1]->sortingOrder > _canvases[j]->sortingOrder; --j)
            std::swap(_canvases[j - 1], _canvases[j]);
}

void CanvasRegistry::FitToScreen() {
    const glm::vec2 screen = InputSystem::Of(_runtime).state().screenSize;
    for (Canvas* canvas : _canvases) canvas->UpdateLayout(screen);
}

void CanvasRegistry::UpdateLayouts() {
    SortCanvases();
    FitToScreen();
    for (Canvas* canvas : _canvases) {
        WalkActive(canvas->sceneObject(), [](SceneObject& o) {
            if (auto* rt = RectTransform::Of(o)) {
                rt->Refresh();
                if (LayoutGroup* group = rt->layoutGroup()) group->Arrange();
            }
            return true;
        });
    }
}

void CanvasRegistry::RebuildGraphics() {
    for (Canvas* canvas : _canvases) {
        WalkClipped(canvas->sceneObject(), false, Rect{},
                    [](SceneObject&, const RectTransform* rt, bool clipped, const Rect& clip) {
                        if (Graphic* g = rt ? rt->graphic() : nullptr; g && g->IsActiveAndEnabled()) {
                            // Set on every pass, even for graphics with clean vertices, because a
                            // mask above can move or be switched off without marking them dirty.
                            g->SetClip(clipped, clip);
                            if (g->verticesDirty()) g->Rebuild();
                        }
                        return true;
                    });
    }
}

Graphic* CanvasRegistry::RaycastTop(const glm::vec2& point) const {
    // Runs from the top canvas down, so the first canvas with a hit settles the search.
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        Graphic* hit = nullptr;
        WalkClipped((*it)->sceneObject(), false, Rect{},
                    [&](SceneObject&, const RectTransform* rt, bool clipped, const Rect& clip) {
                        // Nested clips only shrink, so a point outside this one is outside those
                        // of all descendants and the whole branch can be skipped.
                        if (clipped && !clip.Contains(point)) return false;  // nothing below a mask shows here
                        if (Graphic* g = rt ? rt->graphic() : nullptr;
                            g && g->IsActiveAndEnabled() && g->raycastTarget() && g->Raycast(point))
                            hit = g;  // later in draw order is on top
                        return true;
                    });
        if (hit) return hit;
    }
    return nullptr;
}

void CanvasRegistry::RunPhase(FramePhase phase) {
    if (phase != FramePhase::UiLayout) return;
    UpdateLayouts();
    RebuildGraphics();
}

}  // namespace engine
