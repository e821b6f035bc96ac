/*
 * Advances the joined particle systems and trails in the Effects phase. Particles take the frame's
 * time step while trails take the absolute game clock, so `dt` and `now` must not be swapped.
 */
#include "engine/render/EffectsSystem.h"

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

EffectsSystem::EffectsSystem(Runtime& runtime) : _runtime(runtime), _hook(runtime, FramePhase::Effects, *this) {}

EffectsSystem* EffectsSystem::Current() { return CurrentService<EffectsSystem>(); }

void EffectsSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Effects) return;
    const float dt = _runtime.time().deltaTime;
    const double now = _runtime.time().gameTime;
    _particles.ForEach([dt](ParticleSystem& p) { p.Simulate(dt); });
    _trails.ForEach([now](TrailRenderer& t) { t.Advance(now); });
}

}  // namespace engine
