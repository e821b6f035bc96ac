/*
 * Turns anchors, pivot, size delta and anchored position into a pivot-relative rectangle and a
 * local position on the Transform. Setters store a value and call Apply, which lays out this
 * object and, when its rectangle changed, goes down into the children. Direct Transform moves
 * travel the other way: SyncFromTransform compares the local position with the one last written
 * and folds the difference into _anchoredPosition. The later accessors remember inverse transforms
 * and sibling components between calls.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(const glm::vec2& value) {
    _anchorMin = value;
    Apply();
}

void RectTransform::SetAnchorMax(const glm::vec2& value) {
    _anchorMax = value;
    Apply();
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}

void RectTransform::SetPivot(const glm::vec2& value) {
    _pivot = value;
    Apply();
}

void RectTransform::SetSizeDelta(const glm::vec2& value) {
    _sizeDelta = value;
    Apply();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& value) {
    // A pending direct move must be folded in before the assignment; otherwise the sync inside
    // Apply would add it on top of the new value.
    SyncFromTransform();
    _anchoredPosition = value;
    Apply();
}

void RectTransform::SetOffsetMin(const glm::vec2& value) {
    // Moves the lower-left corner and leaves offsetMax where it was. With pivot 0.5, size 100 and
    // position 0, offsetMin is -50; setting -30 gives offset 20, size 80 and position 10, so
    // offsetMax stays 50.
    const glm::vec2 offset = value - offsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += offset * (glm::vec2(1.0f) - _pivot);
    Apply();
}

void RectTransform::SetOffsetMax(const glm::vec2& value) {
    const glm::vec2 offset = value - offsetMax();
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
    Apply();
}

const Rect& RectTransform::rect() const {
    // The first reader may come before OnEnable, so layout runs on demand here.
    if (!_applied) const_cast<RectTransform*>(this)->Apply();
    return _rect;
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
    const Rect& r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.x, r.y, 0.0f});
    corners[1] = t.TransformPoint({r.x, r.yMax(), 0.0f});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0.0f});
    corners[3] = t.TransformPoint({r.xMax(), r.y, 0.0f});
}

Rect RectTransform::WorldRect() const {
    glm::vec3 c[4];
    GetWorldCorners(c);
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

glm::vec2 RectTransform::ScreenToLocal(const glm::vec2& screenPoint) const {
    const Transform& t = transform();
    // The inverse parts are reused until the Transform's write count moves on.
    if (!_inverseValid || _inverseWrites != t.writeCount()) {
        _inverseRotation = glm::inverse(t.Rotation());
        _worldPosition = t.Position();
        _worldScale = t.LossyScale();
        _inverseWrites = t.writeCount();
        _inverseValid = true;
    }
    // As Transform::InverseTransformPoint: a zero scale maps its axis to 0.
    glm::vec3 local = _inverseRotation * (glm::vec3(screenPoint, _worldPosition.z) - _worldPosition);
    for (int i = 0; i < 2; ++i) local[i] = _worldScale[i] != 0.0f ? local[i] / _worldScale[i] : 0.0f;
    return glm::vec2(local);
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    return rect().Contains(ScreenToLocal(screenPoint));
}

void RectTransform::OnEnable() { Apply(); }

void RectTransform::Refresh() {
    if (!_applied || _layoutParent != sceneObject().Parent()) {
        Apply();
        return;
    }
    SyncFromTransform();
}

void RectTransform::SyncFromTransform() const {
    if (!_applied || _drivenByCanvas) return;
    const glm::vec2 local(transform().LocalPosition());
    if (local == _appliedLocal) return;
    // Adding the difference, not the absolute position, keeps the anchor part out of the anchored
    // position: layout wrote 200, a move to 230 adds 30.
    _anchoredPosition += local - _appliedLocal;
    _appliedLocal = local;
}

void RectTransform::Apply() {
    SyncFromTransform();
    SceneObject* parent = sceneObject().Parent();
    _layoutParent = parent;
    Rect newRect;
    if (_drivenByCanvas) {
        newRect = {-_pivot.x * _sizeDelta.x, -_pivot.y * _sizeDelta.y, _sizeDelta.x, _sizeDelta.y};
    } else {
        const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
        const Rect p = parentRect ? parentRect->rect() : Rect{};
        const glm::vec2 lo = p.min() + p.size() * _anchorMin;
        const glm::vec2 hi = p.min() + p.size() * _anchorMax;
        // With a parent spanning -200..200, anchors 0 and 1, size delta -40 and pivot 0.5, size is
        // 360, position 0 and the rectangle starts at -180.
        const glm::vec2 size = hi - lo + _sizeDelta;
        const glm::vec2 position = lo + (hi - lo) * _pivot + _anchoredPosition;
        newRect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
        const glm::vec3& local = transform().LocalPosition();
        if (glm::vec2(local) != position) transform().SetLocalPosition({position, local.z});
        _appliedLocal = position;
    }
    // A pure move leaves the pivot-relative rectangle equal, so graphics and children need no
    // work.
    const bool changed = !_applied || newRect != _rect;
    // _applied and _rect must be set before ApplyChildren: the children call rect() on this
    // object, which would otherwise enter Apply again without end.
    _applied = true;
    _rect = newRect;
    if (!changed) return;
    for (std::size_t i = 0; i < sceneObject().ComponentCount(); ++i)
        if (auto* graphic = ComponentCast<Graphic>(&sceneObject().ComponentAt(i))) graphic->SetVerticesDirty();
    ApplyChildren();
}

void RectTransform::ApplyChildren() {
    const Transform& t = transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
        if (auto* child = t.Child(i).sceneObject().GetComponent<RectTransform>()) child->Apply();
}

void RectTransform::DriveAsCanvas(const glm::vec2& size) {
    // Set first, so that Apply neither folds in Transform moves nor writes the Transform. A size
    // of 800 by 600 yields the rectangle {-400, -300, 800, 600}.
    _drivenByCanvas = true;
    _anchorMin = _anchorMax = glm::vec2(0.0f);
    _pivot = glm::vec2(0.5f);
    _anchoredPosition = glm::vec2(0.0f);
    _sizeDelta = size;
    Apply();
}

}  // namespace engine

namespace engine {

RectTransform* RectTransform::Of(SceneObject& object) {
    // A destroyed-but-not-yet-freed first component fails the liveness test and takes
    // the slow path, which skips it.
    if (object.ComponentCount() > 0)
        if (auto* rt = ComponentCast<RectTransform>(&object.ComponentAt(0));
            rt && (rt->IsActiveAndEnabled() || !object.activeInHierarchy()))
            return rt;
    return object.GetComponent<RectTransform>();
}

Graphic* RectTransform::graphic() const {
    CacheComponents();
    return _graphic.Get();
}

RectMask* RectTransform::mask() const {
    CacheComponents();
    return _mask.Get();
}

LayoutGroup* RectTransform::layoutGroup() const {
    CacheComponents();
    return _layoutGroup.Get();
}

void RectTransform::CacheComponents() const {
    const SceneObject& o = sceneObject();
    const std::size_t count = o.ComponentCount();
    const void* last = count ? &o.ComponentAt(count - 1) : nullptr;
    // Count and last component can look the same after a removal and an addition, so a remembered
    // reference that has gone null also forces a new look-up.
    const bool lost = (_hadGraphic && !_graphic) || (_hadMask && !_mask) || (_hadLayoutGroup && !_layoutGroup);
    if (count == _cachedCount && last == _cachedLast && !lost) return;
    _cachedCount = count;
    _cachedLast = last;
    _graphic = o.GetComponent<Graphic>();
    _mask = o.GetComponent<RectMask>();
    _hadGraphic = bool(_graphic);
    _hadMask = bool(_mask);
    _layoutGroup = o.GetComponent<LayoutGroup>();
    _hadLayoutGroup = bool(_layoutGroup);
}

}  // namespace engine
