/*
 * Scrolls by changing the content's anchored position and comparing its box with the viewport's,
 * both in the viewport's local space. A drag stores its starting point, each drag event places the
 * content relative to it, and the per-frame update measures velocity during the drag and spends it
 * after release. UpdateBounds must run before CalculateOffset, which reads only the cached boxes.
 * Moves that change the position refresh those boxes and then notify listeners.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Gaps up to this size count as touching the edge, so float rounding does not start a correction.
constexpr float kEdgeSlack = 0.001f;

// Resistance of an elastic scroll view dragged past its edge: grows ever slower.
float RubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign of the overshoot and approaches viewSize without reaching it.
    // Pulling 100 past the edge of a 500 view gives (1 - 1 / 1.11) * 500, about 49.5.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target` (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; it then lands exactly
    // there with zero velocity instead of swinging back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::ViewportLocal(const glm::vec2& screenPoint) const {
    const RectTransform* view = viewRect();
    return view ? view->ScreenToLocal(screenPoint) : screenPoint;
}

// Without a view or content the previous boxes stay as they were.
void ScrollRect::UpdateBounds() {
    const RectTransform* view = viewRect();
    const RectTransform* c = content.Get();
    if (!view || !c) return;
    _viewBounds = view->rect();
    glm::vec3 corners[4];
    c->GetWorldCorners(corners);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& corner : corners) {
        // Going through world space allows for the content's own scale and rotation; the box is
        // the axis-aligned extent of the four corners.
        const glm::vec2 p(view->transform().InverseTransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view behaves as if it filled the view, aligned by its pivot.
    glm::vec2 size = hi - lo, center = (lo + hi) * 0.5f;
    const glm::vec2 excess = _viewBounds.size() - size;
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0) {
            // With a view 500 tall, content 200 tall and pivot y 1, the excess is 300: the centre
            // drops by 150 and the height becomes 500, so the top edge stays put and the box grows
            // downwards.
            center[axis] -= excess[axis] * (c->pivot()[axis] - 0.5f);
            size[axis] = _viewBounds.size()[axis];
        }
    _contentBounds = Rect::MinMax(center - size * 0.5f, center + size * 0.5f);
}

// Gives the shift that brings the content back to the edge after a move by delta, or zero where no
// gap opens. For a view 0..100 and content -50..150, a delta of 70 leaves the left edge at 20, so
// the offset is -20. UpdateBounds makes the content at least as large as the view, so the order in
// which the edges are tested does not matter.
glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const glm::vec2 min = _contentBounds.min() + delta, max = _contentBounds.max() + delta;
    if (horizontal) {
        const float minOffset = _viewBounds.x - min.x, maxOffset = _viewBounds.xMax() - max.x;
        if (minOffset < -kEdgeSlack) offset.x = minOffset;
        else if (maxOffset > kEdgeSlack)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = _viewBounds.y - min.y, maxOffset = _viewBounds.yMax() - max.y;
        if (maxOffset > kEdgeSlack) offset.y = maxOffset;
        else if (minOffset < -kEdgeSlack)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const glm::vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Nothing moved, so listeners are not told.
    if (position == current) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
    if (onValueChanged.HasListeners()) onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // Later events measure from these two starting points rather than adding up steps, so the
    // rubber-band resistance does not build up from event to event.
    _pointerStartLocal = ViewportLocal(eventData.position);
    _contentStartPosition = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    const glm::vec2 pointerDelta = ViewportLocal(eventData.position) - _pointerStartLocal;
    glm::vec2 position = _contentStartPosition + pointerDelta;
    // The boxes describe the content where it is now, so the offset is asked for the difference,
    // not for the absolute position.
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The offset has just put the content at the edge; subtracting the damped part lets it hang
    // over by that much.
    if (movementType == MovementType::Elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], _viewBounds.size()[axis]);
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = glm::vec2(0.0f);
    _hasPrev = false;
}

void ScrollRect::OnUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                // With inertia the spring is given three times as long, 0.3 instead of 0.1 by
                // default, as the content may arrive with speed to lose.
                const float smoothTime = inertia ? elasticity * 3.0f : elasticity;
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                _velocity[axis] = speed;
            } else if (inertia) {
                // Raising to dt makes the slowdown independent of frame rate: two half-second
                // steps at 0.135 keep about 0.367 each, together 0.135. Below one unit per second
                // the glide ends.
                _velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    const glm::vec2 now = c->anchoredPosition();
    if (_dragging && inertia && dt > 0.0f && _hasPrev) {
        const glm::vec2 newVelocity = (now - _prevPosition) / dt;
        // Blending evens out jerky pointer input: a 0.016 s frame counts for 16%, and frames of
        // 0.1 s or longer replace the old velocity entirely.
        _velocity = glm::mix(_velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    _prevPosition = now;
    _hasPrev = true;
}

glm::vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = _contentBounds.size()[axis] - _viewBounds.size()[axis];
        if (hidden <= 0.0f) {
            // Nothing is hidden, so there is no fraction to compute; the answer is just one end or
            // the other.
            result[axis] = _viewBounds.min()[axis] > _contentBounds.min()[axis] ? 1.0f : 0.0f;
            continue;
        }
        result[axis] = (_viewBounds.min()[axis] - _contentBounds.min()[axis]) / hidden;
    }
    return result;
}

// Each axis is moved by its own call, so listeners may hear twice, first with the new x and the
// old y.
void ScrollRect::SetNormalizedPosition(const glm::vec2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || axis < 0 || axis > 1) return;
    UpdateBounds();
    const float hidden = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    // Inverts normalizedPosition: with 100 hidden and the view starting at 0, value 0.5 puts the
    // content's start at -50. The value is not clamped, and this path moves an axis even when
    // horizontal or vertical is off.
    const float targetMin = _viewBounds.min()[axis] - value * hidden;
    const float delta = targetMin - _contentBounds.min()[axis];
    if (std::abs(delta) <= kEdgeSlack) return;
    glm::vec2 position = c->anchoredPosition();
    position[axis] += delta;
    c->SetAnchoredPosition(position);
    UpdateBounds();
    if (onValueChanged.HasListeners()) onValueChanged.Raise(normalizedPosition());
}

}  // namespace engine
