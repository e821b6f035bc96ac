/*
 * Turns the match camera into an orbit around a target and back again. OnCreate records the
 * rotation and size that a reset restores. StartRotate takes the camera away from the follower and
 * the framing, OnUpdate then moves it each frame, and ResetRotation returns it to both.
 */
#include "game/game/CameraRotator.h"

#include "engine/core/Log.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace game {

void CameraRotator::OnCreate() {
    _camera = GetComponent<engine::Camera>();
    _framing = GetComponent<base_module::CameraFraming>();
    if (!_camera)
        engine::Log::Error(engine::LogTag::Match, "CameraRotator on '{}': no Camera on the same object",
                           sceneObject().Path());
    _defaultRotation = transform().Rotation();
    _defaultCameraSize = _camera ? _camera->orthographicSize : 0.0f;
}

void CameraRotator::StartRotate() {
    // Measured only when no orbit is running, since a second call would read a size the zoom has
    // already changed. Created at 5 and shown at 10, the scale is 2, so a rotateCameraSize of 6
    // gives a goal of 12.
    if (!_isRotating && _camera && _defaultCameraSize > 0.0f)
        _zoomScale = _camera->orthographicSize / _defaultCameraSize;
    _isRotating = true;
    if (follower) follower->follow = false;
    if (_framing) _framing->fit = false;
}

void CameraRotator::ResetRotation() {
    transform().SetRotation(_defaultRotation);
    if (_camera) _camera->orthographicSize = _defaultCameraSize;
    if (follower) follower->follow = true;
    if (_framing) {
        _framing->fit = true;
        _framing->Fit();
    }
    _isRotating = false;
}

void CameraRotator::OnUpdate() {
    if (!_isRotating) return;
    const float dt = engine::Time::DeltaTime();
    if (_camera) {
        const float step = kZoomSpeed * dt;
        const float goal = ZoomGoal();
        const float remaining = goal - _camera->orthographicSize;
        _camera->orthographicSize =
            std::fabs(remaining) <= step ? goal : _camera->orthographicSize + std::copysign(step, remaining);
    }
    if (!target) return;
    // The match view frames the arena, not the sheep; the shot is of the sheep.
    SlideToward(target->Position(), kCentreSpeed * dt);
    transform().RotateAround(target->Position(), {0.0f, 1.0f, 0.0f}, rotateSpeed * dt);
}

void CameraRotator::SlideToward(const glm::vec3& point, float step) {
    engine::Transform& own = transform();
    const glm::vec3 forward = own.Forward();
    glm::vec3 offAxis = point - own.Position();
    // Dropping the part along the view axis leaves only the sideways offset, so the slide does not
    // move the camera nearer to the point.
    offAxis -= forward * glm::dot(offAxis, forward);
    const float distance = glm::length(offAxis);
    // The first branch also takes a zero offset, which keeps the division away from a distance of
    // 0.
    own.SetPosition(own.Position() + (distance <= step ? offAxis : offAxis * (step / distance)));
}

void CameraRotator::HashState(engine::StateHasher& hasher) const {
    hasher.Add(static_cast<std::int64_t>(_isRotating));
    hasher.Add(_zoomScale);
    if (_camera) hasher.Add(_camera->orthographicSize);
}

}  // namespace game
