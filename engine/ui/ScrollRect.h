#pragma once
// ScrollRect: a scroll view. Dragging anywhere over it (its own graphic or its content's)
// moves `content` inside `viewport`; on release the content glides on with its velocity,
// slowing by decelerationRate per second, and springs back inside the viewport
// (Elastic) or stops at the edges (Clamped).
//
//   scroll.content = contentRect;
//   scroll.viewport = viewportRect;       // null: the scroll view's own rectangle
//   scroll.vertical = false;              // horizontal only
//   scroll.SetNormalizedPosition({1, 0}); // right end
//
// Runs on unscaled time, so a paused game still scrolls.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

class ScrollRect : public ComponentOf<ScrollRect>,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  ///< seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< velocity kept after one second, 0..1

    /// Canvas units per second.
    glm::vec2 velocity() const { return _velocity; }
    void SetVelocity(const glm::vec2& velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    bool dragging() const { return _dragging; }

    /// 0..1 per axis: 0 shows the left / bottom end of the content, 1 the right / top.
    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(const glm::vec2& value);
    void SetNormalizedPosition(float value, int axis);

    /// Raised with normalizedPosition() whenever the content moves.
    Event<glm::vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    RectTransform* viewRect() const;
    void UpdateBounds();
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    glm::vec2 ViewportLocal(const glm::vec2& screenPoint) const;

    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    glm::vec2 _pointerStartLocal{0.0f};
    glm::vec2 _contentStartPosition{0.0f};
    glm::vec2 _prevPosition{0.0f};
    bool _hasPrev = false;
    Rect _viewBounds;
    Rect _contentBounds;
};

}  // namespace engine
