#pragma once
// Toggle: an on/off control; a click flips it. Its graphic (the checkmark) shows only
// while it is on. In a ToggleGroup, turning one on turns the others off.
//
//   toggle.onValueChanged.Subscribe([](bool on) { ... });
//   toggle.SetIsOn(true);                  // raises onValueChanged when it changes
//   toggle.SetGroup(&pagination);
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public ComponentOf<Toggle, Selectable>, public PointerClickHandler {
public:
    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

    Event<bool> onValueChanged;
    /// Shown while on (its alpha is tinted to 0 while off).
    Ref<Graphic> graphic;

private:
    friend void RegisterUiTypes();
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    ToggleGroup* _registeredWith = nullptr;
};

}  // namespace engine
