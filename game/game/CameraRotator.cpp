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
    if (!_camera) engine::Log::Error("game", "CameraRotator on '{}': no Camera on the same object", sceneObject().Path());
    _defaultRotation = transform().Rotation();
    _defaultCameraSize = _camera ? _camera->orthographicSize : 0.0f;
}

void CameraRotator::StartRotate() {
    _isRotating = true;
    if (follower) follower->follow = false;
}

void CameraRotator::ResetRotation() {
    transform().SetRotation(_defaultRotation);
    if (_camera) _camera->orthographicSize = _defaultCameraSize;
    if (follower) follower->follow = true;
    _isRotating = false;
}

void CameraRotator::OnUpdate() {
    if (!_isRotating) return;
    const float dt = engine::Time::DeltaTime();
    if (_camera) {
        const float step = kZoomSpeed * dt;
        const float remaining = rotateCameraSize - _camera->orthographicSize;
        _camera->orthographicSize =
            std::fabs(remaining) <= step ? rotateCameraSize : _camera->orthographicSize + std::copysign(step, remaining);
    }
    if (target) transform().RotateAround(target->Position(), {0.0f, 1.0f, 0.0f}, rotateSpeed * dt);
}

void CameraRotator::HashState(engine::StateHasher& hasher) const {
    hasher.Add(static_cast<std::int64_t>(_isRotating));
    if (_camera) hasher.Add(_camera->orthographicSize);
}

}  // namespace game
