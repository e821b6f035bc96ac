/*
 * Keeps a trail's points in a ring: _first is the slot of the oldest, _count the number in use,
 * and indices wrap by modulo. Enabling enters the trail in the effects service and disabling takes
 * it out. Advance expires old points before it drops a new one.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/EffectsSystem.h"

#include <algorithm>

namespace engine {

void TrailRenderer::OnCreate() { _points.resize(static_cast<std::size_t>(std::max(maxPoints, 2))); }

void TrailRenderer::OnEnable() {
    _system = EffectsSystem::Current();
    _system->Add(*this);
}

void TrailRenderer::OnDisable() {
    if (_system) _system->Remove(*this);
    _system = nullptr;
}

void TrailRenderer::Clear() {
    _first = 0;
    _count = 0;
}

void TrailRenderer::PushPoint(const glm::vec3& position, double now) {
    if (_points.empty()) return;
    // A full ring gives up its oldest point: with 4 slots and _first 3, _first wraps to 0 and the
    // new point lands in slot 3.
    if (_count == _points.size()) {
        _first = (_first + 1) % _points.size();
        --_count;
    }
    _points[(_first + _count) % _points.size()] = {position, now};
    ++_count;
}

void TrailRenderer::Advance(double now) {
    // Points lie in time order, so the first one young enough ends the loop.
    while (_count > 0 && now - Point(0).time > static_cast<double>(time)) {
        _first = (_first + 1) % _points.size();
        --_count;
    }
    if (!emitting) return;
    const glm::vec3 head = transform().Position();
    if (_count == 0 || glm::distance(Point(_count - 1).position, head) >= minVertexDistance) PushPoint(head, now);
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds box{transform().Position(), glm::vec3(0.0f)};
    for (std::size_t i = 0; i < _count; ++i) box.Encapsulate(Point(i).position);
    box.Expand(0.5f * std::max(startWidth, endWidth));
    return box;
}

}  // namespace engine
