/*
 * Turns the primary pointer into a drag with phases that listeners hear. OnStart measures the base
 * and hides it, then OnUpdate polls the pointer and moves a press through Pressed, Drag and
 * Released, keeping the phase in JoystickState and the deflection in _moveVector. CancelDrag is
 * the second way out of a drag, for use from outside OnUpdate.
 */
#include "game/tools/Joystick.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

using engine::Input;

bool Joystick::Active() const { return sceneObject().activeSelf(); }

void Joystick::SetActive(bool active) { sceneObject().SetActive(active); }

void Joystick::SetVisible(bool visible) {
    _visible = visible;
    if (engine::RectTransform* base = joystickBase.Get()) base->sceneObject().SetActive(visible);
}

void Joystick::OnStart() {
    if (engine::RectTransform* base = joystickBase.Get()) {
        const engine::Rect& r = base->rect();
        // Half the longer side: a 200 by 160 base gives a radius of 100.
        _radius = 0.5f * std::max(r.width, r.height);
        _center = glm::vec2(base->transform().Position());
    }
    if (_radius <= 0.0f)
        engine::Log::Warning(engine::LogTag::Joystick,
                             "'{}': the base rectangle has no size; the stick reads no deflection",
                             sceneObject().Path());
    SetVisible(false);
}

bool Joystick::PointerOverUi() {
    // Without an event system no press counts as the UI's, so the stick takes them all.
    const auto* events = engine::FindCurrentService<engine::EventSystem>();
    return events && events->RaycastTop(Input::PointerPosition()) != nullptr;
}

void Joystick::OnUpdate() {
    // Paused: nothing is seen; the pause ended any drag (CancelDrag).
    if (engine::Time::Scale() == 0.0f) return;

    // The flag holds from the press on, so a finger that slides off a button still does not move
    // the stick.
    if (Input::PointerWentDown() && PointerOverUi()) _pressOnUi = true;
    if (_pressOnUi) {
        // The second test clears the flag when the release fell in an update skipped by a pause.
        if (Input::PointerWentUp() || !Input::PointerIsDown()) _pressOnUi = false;
        return;
    }

    if (Input::PointerWentDown()) {
        SetVisible(true);
        _moveVector = glm::vec2(0.0f);
        JoystickState = State::Pressed;
        const glm::vec2 pointer = Input::PointerPosition();
        transform().SetPosition({pointer.x, pointer.y, 0.0f});
        // Read back after the move, because the base may sit at an offset from this object.
        if (engine::RectTransform* base = joystickBase.Get()) _center = glm::vec2(base->transform().Position());
        onStateChanged.Raise(State::Pressed);
    }
    if (!Dragging()) return;
    if (Input::PointerIsDown()) {
        // A base of no size would divide by zero and hand the sheep a NaN heading.
        const glm::vec2 offset = _radius > 0.0f ? (Input::PointerPosition() - _center) / _radius : glm::vec2(0.0f);
        const float length = glm::length(offset);
        // With a radius of 100, a pointer 50 to the right gives (0.5, 0); one 150 away is cut to
        // (1, 0), so the knob stays within the ring.
        _moveVector = length > 1.0f ? offset / length : offset;
        JoystickState = State::Drag;
        if (engine::RectTransform* knob = stick.Get()) knob->SetAnchoredPosition(_moveVector * _radius);
        // Raised on every update while the pointer is held, even if it has not moved.
        onStateChanged.Raise(State::Drag);
    }
    if (Input::PointerWentUp()) {
        SetVisible(false);
        // Listeners can still read the last aim from MoveVector during this call, so the vector is
        // cleared only afterwards.
        onStateChanged.Raise(State::Released);
        JoystickState = State::Released;
        _moveVector = glm::vec2(0.0f);
    }
}

void Joystick::CancelDrag() {
    if (!Dragging()) return;
    SetVisible(false);
    // Cleared before the event, unlike in OnUpdate, so listeners find no aim to act on.
    _moveVector = glm::vec2(0.0f);
    onStateChanged.Raise(State::Released);
    JoystickState = State::Released;
}

}  // namespace game
