#pragma once
// Selectable: base of the controls a pointer can press (Button, Toggle). It tints its
// target graphic by state: normal, pressed (while a pointer that went down on it is
// held) or disabled (not interactable).
//
//   button.SetInteractable(false);        // greyed out, ignores clicks
//   button.colors.pressedColor = {0.7f, 0.7f, 0.7f, 1};
//
// targetGraphic defaults to the graphic on the same object.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

#include <glm/glm.hpp>

namespace engine {

class Graphic;

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;  ///< 1..5: brightens the tints
};

class Selectable : public ComponentOf<Selectable>, public PointerDownHandler, public PointerUpHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// Interactable and active: the state in which it reacts to pointers.
    bool IsInteractable() const { return _interactable && IsActiveAndEnabled(); }
    State currentState() const;

    Graphic* targetGraphicOrNull() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

    ColorBlock colors;
    Ref<Graphic> targetGraphic;

protected:
    void ApplyState();

private:
    friend void RegisterUiTypes();

    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
