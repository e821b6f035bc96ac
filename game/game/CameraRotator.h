#pragma once
// CameraRotator: the victory shot. StartRotate() switches the follower off, then every
// frame circles the camera about world up through `target` (rotateSpeed degrees per
// game second, clockwise from above), slides it until the target is in the middle of
// the shot and zooms its orthographic size toward rotateCameraSize, both at 10 units
// per second. ResetRotation() snaps orientation and size
// back to their values at creation and hands the camera back to the follower. With a
// CameraFraming on the same object, the orbit switches it off, the reset refits the
// match view, and the zoom's goal scales with the size the match was shown at.
//
//   { "type": "CameraRotator", "follower": "CameraRig", "target": "Sheep",
//     "rotateCameraSize": 6, "rotateSpeed": 30 }
#include "base_module/camera/CameraFollower.h"
#include "base_module/camera/CameraFraming.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CameraRotator : public engine::ComponentOf<CameraRotator> {
public:
    /// World units per game second the orthographic size moves while orbiting.
    static constexpr float kZoomSpeed = 10.0f;
    /// Metres per game second the camera slides across its view toward the target.
    static constexpr float kCentreSpeed = 10.0f;

    // Authored.
    engine::Ref<base_module::CameraFollower> follower;
    engine::Ref<engine::Transform> target;
    float rotateCameraSize = 0.0f;  ///< world units (half the visible height) at the creation size
    float rotateSpeed = 0.0f;       ///< degrees per game second

    void StartRotate();
    void ResetRotation();
    bool IsRotating() const { return _isRotating; }
    /// The size the orbit zooms to: rotateCameraSize scaled by the size the match was
    /// shown at over the size at creation.
    float ZoomGoal() const { return rotateCameraSize * _zoomScale; }
    base_module::CameraFraming* Framing() const { return _framing.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void HashState(engine::StateHasher& hasher) const override;

private:
    /// Moves the camera at most `step` metres across its view toward having `point` on its axis.
    void SlideToward(const glm::vec3& point, float step);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<base_module::CameraFraming> _framing;
    glm::quat _defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _defaultCameraSize = 0.0f;
    float _zoomScale = 1.0f;
    bool _isRotating = false;
};

}  // namespace game
