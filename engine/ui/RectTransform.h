#pragma once
// RectTransform: a UI rectangle laid out inside its parent's rectangle by anchors, pivot,
// size delta and anchored position. It places the object's Transform so that the world
// position is the pivot (screen pixels under a canvas); graphics and hit tests use rect().
//
//   auto& rt = obj.AddComponent<RectTransform>();
//   rt.SetAnchors({0, 1}, {1, 1});          // stretch along the parent's top edge
//   rt.SetPivot({0.5f, 1});
//   rt.SetSizeDelta({-40, 120});            // 20 px margins, 120 px tall
//   rt.SetAnchoredPosition({0, -20});
//
// Layout updates at once on every setter (descendants follow). Moving the Transform
// directly (transform().SetPosition) is folded into the anchored position, so code that
// places UI objects in screen pixels and code that reads anchoredPosition agree.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class Canvas;
class Graphic;
class LayoutGroup;
class RectMask;
class SceneObject;

class RectTransform : public ComponentOf<RectTransform> {
public:
    const glm::vec2& anchorMin() const { return _anchorMin; }
    const glm::vec2& anchorMax() const { return _anchorMax; }
    const glm::vec2& pivot() const { return _pivot; }
    const glm::vec2& sizeDelta() const { return _sizeDelta; }
    glm::vec2 anchoredPosition() const;
    /// Corners of the rectangle relative to the anchors.
    glm::vec2 offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

    void SetAnchorMin(const glm::vec2& value);
    void SetAnchorMax(const glm::vec2& value);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& value);
    void SetSizeDelta(const glm::vec2& value);
    void SetAnchoredPosition(const glm::vec2& value);
    void SetOffsetMin(const glm::vec2& value);
    void SetOffsetMax(const glm::vec2& value);

    /// The rectangle in local space: its origin is the pivot.
    const Rect& rect() const;
    /// World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 (&corners)[4]) const;
    /// Axis-aligned bounds of the world corners (screen pixels under a canvas).
    Rect WorldRect() const;
    glm::vec2 ScreenToLocal(const glm::vec2& screenPoint) const;
    bool ContainsScreenPoint(const glm::vec2& screenPoint) const;

    /// Re-reads the parent and the Transform (re-parenting, direct moves); cheap when nothing changed.
    void Refresh();
    /// The graphic and the mask on this object (remembered until its components change),
    /// so per-frame walks of the UI need no type look-ups.
    Graphic* graphic() const;
    RectMask* mask() const;
    LayoutGroup* layoutGroup() const;
    /// The RectTransform of `object`, quickest when it is the first component.
    static RectTransform* Of(SceneObject& object);
    void OnEnable() override;

private:
    friend class Canvas;
    friend void RegisterUiTypes();

    void Apply();
    void ApplyChildren();
    void SyncFromTransform() const;
    void DriveAsCanvas(const glm::vec2& size);
    void CacheComponents() const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
    mutable glm::vec2 _anchoredPosition{0.0f};

    mutable glm::vec2 _appliedLocal{0.0f};  // the local x, y layout last wrote
    bool _applied = false;
    bool _drivenByCanvas = false;
    const void* _layoutParent = nullptr;
    Rect _rect;

    // World-to-local of the transform as of its writeCount (hit tests run many a frame;
    // UI rects move by layout and game writes, which all count): the inverse rotation,
    // the world position and the world scale, cheaper to rebuild than a matrix when the
    // rect moves every frame (a dragged list), and applied with the very arithmetic of
    // Transform::InverseTransformPoint, so a hit test lands exactly where it did.
    mutable glm::quat _inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldPosition{0.0f};
    mutable glm::vec3 _worldScale{1.0f};
    mutable std::uint32_t _inverseWrites = 0;
    mutable bool _inverseValid = false;

    mutable Ref<Graphic> _graphic;
    mutable Ref<RectMask> _mask;
    mutable Ref<LayoutGroup> _layoutGroup;
    mutable std::size_t _cachedCount = 0;
    mutable const void* _cachedLast = nullptr;  // compared only: the last component when cached
    mutable bool _hadGraphic = false;
    mutable bool _hadMask = false;
    mutable bool _hadLayoutGroup = false;
};

}  // namespace engine
