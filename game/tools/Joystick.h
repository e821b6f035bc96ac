#pragma once
// Joystick: the floating on-screen stick. Hidden until the primary pointer goes down,
// then centred there; while held it turns the drag into MoveVector (length <= 1) and
// moves the knob; hidden again on release. Each phase is raised on onStateChanged:
//
//   joystick->onStateChanged.Subscribe(this, &PlayerController::JoystickOnStateChanged);
//   void JoystickOnStateChanged(Joystick::State s) { if (s == Joystick::State::Drag) Aim(joystick->MoveVector()); }
//
// It sits on a screen-overlay canvas (world space = screen pixels) with the knob a
// child of the base, and ignores all input while the game time scale is 0. A press that
// lands on a raycast-target graphic (the pause button, a popup) belongs to the UI: that
// press, its drags and its release never reach the stick.
//
// A pause ends a drag first with CancelDrag(): listeners hear Released with no
// deflection. Only a press the stick saw starts a drag, so a finger put down or lifted
// while time stood still moves nothing when time runs again.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {
class RectTransform;
}

namespace game {

void RegisterToolTypes();

/// Joystick::State. At namespace scope so that a listener's header can declare it
/// (`enum class JoystickPhase : std::int32_t;`) without this one.
enum class JoystickPhase : std::int32_t { None = 0, Pressed = 1, Drag = 2, Released = 3 };

class Joystick : public engine::ComponentOf<Joystick> {
public:
    using State = JoystickPhase;
    /// Raised once per phase with the phase.
    using JoystickStateEvent = engine::Event<State>;

    JoystickStateEvent onStateChanged;
    /// The last phase. During the Released call it still reads Drag (or Pressed).
    State JoystickState = State::None;

    /// The joystick object's own active flag; an inactive stick reads no input.
    bool Active() const;
    void SetActive(bool active);
    /// Whether the base (and the knob under it) is shown.
    bool Visible() const { return _visible; }
    void SetVisible(bool visible);
    /// Current deflection, length at most 1; (0, 0) when not dragging.
    glm::vec2 MoveVector() const { return _moveVector; }
    /// Ends a drag in progress as a release without deflection (no dash); nothing when
    /// no drag is in progress.
    void CancelDrag();

    void OnStart() override;
    void OnUpdate() override;

private:
    friend void RegisterToolTypes();
    static bool PointerOverUi();
    bool Dragging() const { return JoystickState == State::Pressed || JoystickState == State::Drag; }

    engine::Ref<engine::RectTransform> joystickBase;  ///< authored: the ring; its size gives the radius
    engine::Ref<engine::RectTransform> stick;         ///< authored: the knob, a child of the base

    bool _visible = false;
    bool _pressOnUi = false;  ///< the pointer went down over the UI and is still held
    glm::vec2 _moveVector{0.0f};
    float _radius = 0.0f;     ///< full deflection, in the base rectangle's own units
    glm::vec2 _center{0.0f};  ///< the base's world x, y at the last press (screen pixels)
};

}  // namespace game
