#pragma once
// ParticleSystem: a cheap CPU particle effect. While playing it emits `rateOverTime`
// particles a second plus its bursts for `duration` seconds (again when `loop`); each
// flies straight from the emitter shape under gravity and dies after `startLifetime`.
// A drawer reads Particles() (world space, or local space when simulationSpace is Local).
//
//   stunParticles->Play();   // also every ParticleSystem below it; Stop() lets them fade
//   impact->Emit(20);        // at once, playing or not
#include "engine/core/Component.h"
#include "engine/core/Random.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class EffectsSystem;

enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class SimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0.0f;  ///< seconds into each cycle
    int count = 10;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  ///< units per second
    float age = 0.0f;          ///< seconds lived
    float lifetime = 1.0f;     ///< seconds it lives in all
    float size = 1.0f;         ///< world units across
    glm::vec4 color{1.0f};
};

// Particles draw from a random sequence of their own, so effects never shift the
// game's draws. Deactivating the object ends the effect and clears it.
class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    float duration = 5.0f;  ///< seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;  ///< starts playing whenever the object becomes active
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;  ///< 1 falls at 9.81 units per second squared
    float rateOverTime = 10.0f;    ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;  ///< emission beyond this many live particles is dropped
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;  ///< of the emitter sphere or the cone's base disc
    float angle = 25.0f;  ///< cone half-angle in degrees, about local +z
    SimulationSpace simulationSpace = SimulationSpace::Local;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, whether or not the system plays.
    void Emit(int count);

    /// From Play until Stop, or until a non-looping cycle ended and its particles died.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && _emitting; }
    /// Playing or still has live particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// Seconds into the current cycle.
    float Time() const { return _time; }
    std::span<const Particle> Particles() const { return _particles; }

    /// Advances by `dt` game seconds (the effects service calls it every frame).
    void Simulate(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void HashState(StateHasher& hasher) const override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void Reserve();
    void Spawn();
    void RunBursts(float from, float to);

    std::vector<Particle> _particles;
    RandomGenerator _random;
    EffectsSystem* _system = nullptr;
    float _time = 0.0f;
    float _emitDebt = 0.0f;  ///< fraction of a particle owed to the rate
    bool _playing = false;
    bool _emitting = false;
    bool _firstCycleStep = false;  ///< bursts at time 0 are still due
};

}  // namespace engine
