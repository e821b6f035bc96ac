/*
 * Turns two flags, interactable and pressed, into a tint on a graphic. Pointer events,
 * SetInteractable and enabling or disabling change or re-read the flags and then call ApplyState,
 * where Disabled outranks Pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    // Drops a held press, so that turning interaction back on shows Normal.
    if (!value) _pressed = false;
    ApplyState();
}

Selectable::State Selectable::currentState() const {
    if (!_interactable) return State::Disabled;
    return _pressed ? State::Pressed : State::Normal;
}

Graphic* Selectable::targetGraphicOrNull() const {
    // An assigned target wins over the graphic on this object.
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyState();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
    _pressed = false;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphicOrNull();
    if (!g) return;
    glm::vec4 tint = colors.normalColor;
    switch (currentState()) {
        case State::Pressed: tint = colors.pressedColor; break;
        case State::Disabled: tint = colors.disabledColor; break;
        case State::Normal: break;
    }
    // Alpha is multiplied too; 0.7 with a multiplier of 2 becomes 1.4 and is cut to 1.
    g->SetTintColor(glm::clamp(tint * colors.colorMultiplier, 0.0f, 1.0f));
}

}  // namespace engine
