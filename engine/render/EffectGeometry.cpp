/*
 * Collect gathers the particle systems and trails that have something to show, and Build appends
 * their triangles to the caller's list for one view. The gathered pointers are borrowed, so Build
 * relies on those components still being alive. Build does not clear `out`, and each quad adds six
 * vertices because no corners are shared.
 */
#include "engine/render/EffectGeometry.h"

#include "engine/core/Service.h"
#include "engine/render/EffectsSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UIVertex.h"

namespace engine {

namespace {

void AddQuad(std::vector<EffectVertex>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
             const glm::vec3& d, glm::u8vec4 colorAB, glm::u8vec4 colorCD) {
    // a-b is one edge, d-c the opposite one: triangles a b c and a c d.
    out.push_back({a, colorAB});
    out.push_back({b, colorAB});
    out.push_back({c, colorCD});
    out.push_back({a, colorAB});
    out.push_back({c, colorCD});
    out.push_back({d, colorCD});
}

}  // namespace

EffectGeometry::EffectGeometry() {
    _particles.reserve(64);
    _trails.reserve(64);
}

void EffectGeometry::Collect(Runtime& runtime) {
    // Cleared before the service look-up, so no pointers from an earlier frame remain when there
    // is no service. The vectors keep their capacity, which spares allocations on later frames.
    _particles.clear();
    _trails.clear();
    EffectsSystem* effects = FindService<EffectsSystem>(runtime);
    if (!effects) return;  // no effect was ever enabled
    effects->particles().ForEach([this](ParticleSystem& p) {
        if (p.ParticleCount() > 0) _particles.push_back(&p);
    });
    effects->trails().ForEach([this](TrailRenderer& t) {
        if (t.PointCount() > 0) _trails.push_back(&t);
    });
}

void EffectGeometry::Build(const glm::vec3& right, const glm::vec3& up, const glm::vec3& forward,
                           std::vector<EffectVertex>& out) const {
    for (const ParticleSystem* p : _particles) BuildParticles(*p, right, up, out);
    for (const TrailRenderer* t : _trails) BuildTrail(*t, forward, out);
}

void EffectGeometry::BuildParticles(const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up,
                                    std::vector<EffectVertex>& out) const {
    const bool local = system.simulationSpace == SimulationSpace::Local;
    const glm::mat4 toWorld = local ? system.transform().LocalToWorldMatrix() : glm::mat4(1.0f);
    // The length of the matrix's first column is the scale along local x. It sizes the whole
    // square, so an uneven scale does not stretch a particle: size 2 at x scale 3 gives a half
    // edge of 3.
    const float scale = local ? glm::length(glm::vec3(toWorld[0])) : 1.0f;
    for (const Particle& particle : system.Particles()) {
        const glm::vec3 center = local ? glm::vec3(toWorld * glm::vec4(particle.position, 1.0f)) : particle.position;
        const float half = 0.5f * particle.size * scale;
        const glm::vec3 r = right * half, u = up * half;
        const glm::u8vec4 color = ToColor32(particle.color);
        AddQuad(out, center - r - u, center + r - u, center + r + u, center - r + u, color, color);
    }
}

void EffectGeometry::BuildTrail(const TrailRenderer& trail, const glm::vec3& forward,
                                std::vector<EffectVertex>& out) const {
    const Material* material = trail.MaterialAt(0);
    const glm::u8vec4 color = ToColor32(material ? material->color : glm::vec4(1.0f));
    const std::size_t count = trail.PointCount();
    const glm::vec3 head = trail.transform().Position();
    // Points oldest to newest, then the object itself.
    auto pointAt = [&](std::size_t i) { return i < count ? trail.Point(i).position : head; };
    // Collect skips trails without points, so the divisor is at least 1 for a trail that is
    // unchanged since then. With 2 points, t is 0, 0.5 and 1, the last being the object.
    auto widthAt = [&](std::size_t i) {
        const float t = float(i) / float(count);  // 0 at the oldest, 1 at the head
        return trail.endWidth + (trail.startWidth - trail.endWidth) * t;
    };
    // Each ribbon edge lies across the segment and across the view, so it faces the camera.
    auto sideAt = [&](std::size_t i) {
        // The direction runs from the previous point to the next, clamped at both ends, so
        // neighbouring quads share one edge and the ribbon bends without gaps.
        const glm::vec3 along = pointAt(std::min(i + 1, count)) - pointAt(i > 0 ? i - 1 : 0);
        glm::vec3 side = glm::cross(along, forward);
        const float length = glm::length(side);
        // Coinciding points or a segment along the view give no usable direction; a zero side
        // narrows the ribbon to a point there instead of dividing by almost zero.
        return length > 1e-6f ? side / length : glm::vec3(0.0f);
    };
    glm::vec3 previousPoint = pointAt(0);
    glm::vec3 previousSide = sideAt(0) * (0.5f * widthAt(0));
    // Runs up to and including `count`, where pointAt gives the object's position, so even a
    // single stored point makes one quad.
    for (std::size_t i = 1; i <= count; ++i) {
        const glm::vec3 point = pointAt(i);
        const glm::vec3 side = sideAt(i) * (0.5f * widthAt(i));
        AddQuad(out, previousPoint - previousSide, previousPoint + previousSide, point + side, point - side, color,
                color);
        previousPoint = point;
        previousSide = side;
    }
}

}  // namespace engine
