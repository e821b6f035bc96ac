#pragma once
// Camera: where the world is seen from. The drawer takes ViewMatrix() and
// ProjectionMatrix(aspect) (left-handed: +x right, +y up, looking along +z).
//
//   auto& cam = rig.AddComponent<Camera>();
//   cam.orthographicSize = 12.0f;            // half the visible height, world units
//   glm::mat4 vp = cam.ProjectionMatrix(16.0f / 9.0f) * cam.ViewMatrix();
// Cameras draw in increasing `depth`; the lowest clears with backgroundColor.
#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

#include <glm/glm.hpp>

namespace engine {

class Camera : public ComponentOf<Camera> {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;  ///< half the visible height, world units
    float fieldOfView = 60.0f;      ///< vertical, degrees (perspective only)
    float nearClipPlane = 0.3f;     ///< world units in front of the camera
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0.0f;

    glm::mat4 ViewMatrix() const;
    /// `aspect` is width / height of the target.
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// World point to viewport coordinates: x, y in 0..1 from the bottom left, z the
    /// distance in front of the camera.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;

    void OnEnable() override { _drawn.Join(*this, &RenderRegistry::cameras); }
    void OnDisable() override { _drawn.Leave(*this); }

private:
    RenderRegistration<Camera> _drawn;
};

}  // namespace engine
