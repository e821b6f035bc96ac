#pragma once
// EffectsSystem: the runtime service that advances particle systems and trails once a
// frame, in the animation moment (after movement, before drawing). Components join it
// themselves when enabled; nothing else needs to call it.
//
//   EffectsSystem::Current();   // made on first use by a ParticleSystem/TrailRenderer
#include "engine/core/DeferredList.h"
#include "engine/core/FrameHook.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

class EffectsSystem : public FrameHook {
public:
    explicit EffectsSystem(Runtime& runtime);
    EffectsSystem(const EffectsSystem&) = delete;
    EffectsSystem& operator=(const EffectsSystem&) = delete;

    /// The current runtime's effects, for a caller that holds no runtime; null without one.
    static EffectsSystem* Current();

    void Add(ParticleSystem& system) { _particles.Add(&system); }
    void Remove(ParticleSystem& system) { _particles.Remove(&system); }
    void Add(TrailRenderer& trail) { _trails.Add(&trail); }
    void Remove(TrailRenderer& trail) { _trails.Remove(&trail); }

    void RunPhase(FramePhase phase) override;

    /// The enabled ones, for drawing.
    DeferredList<ParticleSystem*>& particles() { return _particles; }
    DeferredList<TrailRenderer*>& trails() { return _trails; }

private:
    Runtime& _runtime;
    ScopedFrameHook _hook;
    DeferredList<ParticleSystem*> _particles{128};
    DeferredList<TrailRenderer*> _trails{128};
};

}  // namespace engine
