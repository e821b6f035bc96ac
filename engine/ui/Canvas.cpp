/*
 * Fits a root canvas to the screen and lists its active graphics for drawing. Enabling a canvas
 * decides whether it is a root; only a root joins the registry and gets a layout. The layout is
 * applied again when the screen size or the resulting scale differs from the last one applied.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHierarchy.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ComputeScale(const glm::vec2& screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    return std::max(FittedScale(screen / referenceResolution), minScaleFactor);
}

float Canvas::FittedScale(const glm::vec2& ratio) const {
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Interpolating in log space treats doubling and halving alike.
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With ratios 2 and 0.5 and t = 0.5, the logs 1 and -1 average to 0 and the scale is 1; a
    // linear mix would give 1.25.
    return std::exp2(std::log2(ratio.x) * (1.0f - t) + std::log2(ratio.y) * t);
}

void Canvas::UpdateLayout(const glm::vec2& screenSize) {
    // A minimised window reports no size; keep the last layout until it has one again.
    if (!_root || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;
    const float scale = ComputeScale(screenSize);
    if (scale == _scale && screenSize == _screen) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) {
        if (!_reportedMissingRect)
            Log::Error(LogTag::Ui, "canvas '{}' has no RectTransform; add one so its children can lay out",
                       sceneObject().Path());
        _reportedMissingRect = true;
        return;
    }
    // Stored only once a RectTransform is found, so a canvas without one tries again on each call
    // and lays out as soon as one is added.
    _scale = scale;
    _screen = screenSize;
    // A 1080x1920 screen at scale 1.5 gives 720x1280 units, centred at pixel (540, 960).
    _size = screenSize / scale;
    transform().SetLocalScale({scale, scale, 1.0f});
    transform().SetPosition({screenSize * 0.5f, 0.0f});
    rt->DriveAsCanvas(_size);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    out.clear();
    WalkActive(sceneObject(), [&](SceneObject& o) {
        const RectTransform* rt = RectTransform::Of(o);
        if (Graphic* g = rt ? rt->graphic() : nullptr; g && g->IsActiveAndEnabled()) out.push_back(g);
        return true;
    });
}

void Canvas::OnEnable() {
    const SceneObject* parent = sceneObject().Parent();
    _root = !(parent && parent->GetComponentInParent<Canvas>(true));
    if (!_root) return;
    CanvasRegistry::Current()->Add(*this);
    EventSystem::Current();  // a canvas on screen takes pointer events
    _registered = true;
    // No computed scale is zero, so the layout below cannot take its early return, even when the
    // screen size is unchanged since the last enable.
    _scale = 0.0f;
    UpdateLayout(InputSystem::Current()->state().screenSize);
}

void Canvas::OnDisable() {
    if (!_registered) return;
    if (auto* registry = FindCurrentService<CanvasRegistry>()) registry->Remove(*this);
    _registered = false;
}

}  // namespace engine
