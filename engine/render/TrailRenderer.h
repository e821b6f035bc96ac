#pragma once
// TrailRenderer: a ribbon behind a moving object. While enabled and emitting it drops
// a point whenever the object has moved `minVertexDistance` from the last one; points
// older than `time` game seconds fall off the tail. A drawer reads Points() from the
// oldest to the newest and joins the newest to the object's current position.
//
//   trail->Clear();            // a pooled projectile starts a fresh trail
//   trail->SetEnabled(true);
//   trail->emitting = false;   // the ribbon shrinks away behind a stopped object
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class EffectsSystem;

struct TrailPoint {
    glm::vec3 position{0.0f};  ///< world space
    double time = 0.0;         ///< game clock when dropped
};

class TrailRenderer : public ComponentOf<TrailRenderer, Renderer> {
public:
    float time = 5.0f;               ///< seconds a point lasts
    float minVertexDistance = 0.1f;  ///< world units between points
    float startWidth = 1.0f;         ///< width at the head, world units
    float endWidth = 0.0f;           ///< width at the tail
    bool emitting = true;
    int maxPoints = 256;  ///< the oldest point goes when a new one would exceed this

    /// Removes every point.
    void Clear();
    std::size_t PointCount() const { return _count; }
    /// Point `index`, 0 the oldest.
    const TrailPoint& Point(std::size_t index) const { return _points[(_first + index) % _points.size()]; }

    /// World box around the points and the head, widened by half the start width.
    Bounds WorldBounds() const override;
    /// Drops and expires points at game clock `now` (the effects service calls it).
    void Advance(double now);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PushPoint(const glm::vec3& position, double now);

    std::vector<TrailPoint> _points;  ///< ring of capacity maxPoints
    std::size_t _first = 0;
    std::size_t _count = 0;
    EffectsSystem* _system = nullptr;
};

}  // namespace engine
