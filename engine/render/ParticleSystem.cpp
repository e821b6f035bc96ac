/*
 * Runs a particle effect on the CPU. Play and Stop mostly switch flags; Simulate does the work,
 * moving live particles first and then turning the elapsed time into rate emission and bursts,
 * which both go through Emit to Spawn. The system is registered with the EffectsSystem between
 * OnEnable and OnDisable, and its random sequence is seeded once in OnCreate.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/StateHasher.h"
#include "engine/render/EffectsSystem.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

// Depth first: the object's own systems, then each child's subtree.
template <class F>
void VisitTree(SceneObject& object, F& f) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* system = ComponentCast<ParticleSystem>(&object.ComponentAt(i))) f(*system);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) VisitTree(object.Child(i), f);
}
}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Every ParticleSystem of this object and below, this one included.
    VisitTree(sceneObject(), f);
}

void ParticleSystem::OnCreate() {
    // A seed of its own from where it sits, so runs repeat without touching Random.
    std::uint32_t seed = 2166136261u;
    // Hashes the path byte by byte, so renaming or reparenting the object before creation changes
    // its sequence. The unsigned cast gives non-ASCII bytes the same value whether or not char is
    // signed.
    for (char c : sceneObject().Path()) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    _random.InitState(seed);
    Reserve();
}

// A negative maxParticles counts as 0; cast directly, it would become a huge size.
void ParticleSystem::Reserve() { _particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0))); }

void ParticleSystem::OnEnable() {
    _system = EffectsSystem::Current();
    _system->Add(*this);
    // Only this system: those below it follow their own playOnAwake when they are enabled.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Leaves the service it joined, which is why OnEnable keeps the pointer instead of asking for
    // Current() again here.
    if (_system) _system->Remove(*this);
    _system = nullptr;
    // An inactive effect is over: a pooled object comes back without old particles.
    _playing = false;
    _emitting = false;
    _particles.clear();
}

// A non-looping system that has finished emitting but still has live particles does restart, and
// keeps those particles.
void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s._playing && s._emitting) return;  // already playing: carry on
        s._playing = true;
        s._emitting = true;
        s._time = 0.0f;
        s._emitDebt = 0.0f;
        s._firstCycleStep = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        s._playing = false;
        s._emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    // maxParticles may have been raised since OnCreate, so the reservation is checked again.
    if (_particles.capacity() < static_cast<std::size_t>(std::max(maxParticles, 0))) Reserve();
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // Returns before any random draw, so dropped particles do not advance the sequence.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // Uniform direction on the sphere; the hemisphere keeps the +z half.
            const float z = _random.Range(shape == ParticleShape::Sphere ? -1.0f : 0.0f, 1.0f);
            const float phi = _random.Range(0.0f, glm::two_pi<float>());
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {r * std::cos(phi), r * std::sin(phi), z};
            // The cube root spreads points evenly through the volume: a draw of 0.125 lands at
            // half the radius, which encloses an eighth of the sphere.
            position = direction * (radius * std::cbrt(_random.Value()));
            break;
        }
        case ParticleShape::Cone: {
            // A point on the base disc; the direction leans outward with its distance
            // from the centre, up to `angle` at the rim.
            const float phi = _random.Range(0.0f, glm::two_pi<float>());
            // The square root does the same for the disc's area: a draw of 0.25 gives half the
            // radius.
            const float d = std::sqrt(_random.Value());
            const glm::vec2 onDisc(std::cos(phi) * d, std::sin(phi) * d);
            position = glm::vec3(onDisc * radius, 0.0f);
            // Clamped because the tangent grows without bound towards 90 degrees. At 25 degrees
            // lean is about 0.466, so a rim particle leans 25 degrees and one halfway out about
            // 13.
            const float lean = std::tan(glm::radians(std::clamp(angle, 0.0f, 89.0f)));
            direction = glm::normalize(glm::vec3(onDisc * lean, 1.0f));
            break;
        }
    }
    Particle p;
    p.position = position;
    p.velocity = direction * startSpeed;
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    // World particles are placed once, at birth, and do not follow the emitter afterwards.
    if (simulationSpace == SimulationSpace::World) {
        const glm::mat4 m = transform().LocalToWorldMatrix();
        p.position = glm::vec3(m * glm::vec4(p.position, 1.0f));
        p.velocity = transform().TransformDirection(p.velocity);
    }
    _particles.push_back(p);
}

// The half-open range fires a burst once: one at 0.3 belongs to the step (0.2, 0.3], not to (0.3,
// 0.4].
void ParticleSystem::RunBursts(float from, float to) {
    // Bursts in (from, to], and those at exactly `from` on a cycle's first step.
    for (const auto& burst : bursts) {
        const bool due = (burst.time > from || (_firstCycleStep && burst.time == from)) && burst.time <= to;
        if (due) Emit(burst.count);
    }
    // Cleared only after the loop, so several bursts at the same starting time all fire.
    _firstCycleStep = false;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Age and move what is alive first, so newborn particles start at age 0.
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Gravity pulls down in the world, so it is turned into the emitter's axes to match local
    // velocities.
    if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so the order is not kept; i stays put because the
            // moved particle has not been aged yet.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    // After Stop the particles above still age and move, but nothing new is emitted.
    if (!_playing) return;
    if (_emitting) {
        const float cycle = std::max(duration, 1e-3f);
        float remaining = dt;
        // One dt may cross cycle ends: at time 4.9 of a 5 second loop, a dt of 0.3 runs 0.1 to the
        // end, then 0.2 of the next cycle.
        while (remaining > 0.0f && _emitting) {
            const float from = _time;
            const bool reachesEnd = remaining >= cycle - _time;
            const float step = reachesEnd ? cycle - _time : remaining;
            // Set to the exact end, since a rounded sum could fall just short and miss the test
            // below.
            _time = reachesEnd ? cycle : _time + step;
            remaining -= step;
            // At 10 per second and steps of 0.016 the debt grows by 0.16; the seventh step reaches
            // 1.12, emits one particle and carries 0.12 over.
            _emitDebt += rateOverTime * step;
            const int owed = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(owed);
            Emit(owed);
            RunBursts(from, _time);
            if (_time >= cycle) {
                if (loop) {
                    _time = 0.0f;
                    // Re-arms bursts at time 0, even when dt ends exactly here and they wait for
                    // the next Simulate.
                    _firstCycleStep = true;
                } else {
                    _emitting = false;
                }
            }
        }
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

// Covers the particle count, clock and playing flag; individual positions and velocities do not
// enter the hash.
void ParticleSystem::HashState(StateHasher& hasher) const {
    hasher.Add(static_cast<std::int64_t>(_particles.size()));
    hasher.Add(_time);
    hasher.Add(static_cast<std::int64_t>(_playing));
}

}  // namespace engine
