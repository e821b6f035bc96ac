#pragma once
// EffectGeometry: turns the live particle systems and trail renderers into world-space
// triangles facing a camera: a particle is a square billboard of its size and colour,
// a trail a ribbon through its points whose width runs from endWidth at the oldest
// point to startWidth at the object, coloured by its first material.
//
//   effects.Collect(runtime);                                    // once a frame
//   effects.Build(cam.Right(), cam.Up(), cam.Forward(), list.effects);   // per camera
#include "engine/render/RenderList.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class ParticleSystem;
class Runtime;
class TrailRenderer;

class EffectGeometry {
public:
    EffectGeometry();
    void Collect(Runtime& runtime);
    void Build(const glm::vec3& right, const glm::vec3& up, const glm::vec3& forward,
               std::vector<EffectVertex>& out) const;

private:
    void BuildParticles(const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up,
                        std::vector<EffectVertex>& out) const;
    void BuildTrail(const TrailRenderer& trail, const glm::vec3& forward, std::vector<EffectVertex>& out) const;

    std::vector<ParticleSystem*> _particles;
    std::vector<TrailRenderer*> _trails;
};

}  // namespace engine
