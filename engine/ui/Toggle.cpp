/*
 * Keeps an on/off value in step with its checkmark, its listeners and its group. Clicks and both
 * setters go through Set, and the group calls Set on the other toggles in turn.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) return;
    const bool before = _isOn;
    // Stored before the group is told: the others, while switching off, ask it whether any toggle
    // is on and would turn themselves back on otherwise.
    _isOn = value;
    ToggleGroup* g = _group.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // A group that may not be empty keeps its last toggle on.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            _isOn = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    // A refused switch-off ends with the old value, so no event is raised.
    if (notify && _isOn != before) onValueChanged.Raise(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_registeredWith && _registeredWith != group) {
        _registeredWith->Unregister(*this);
        _registeredWith = nullptr;
    }
    _group = group;
    // An inactive toggle only remembers its group; OnEnable calls this again to register.
    if (!group || !IsActiveAndEnabled()) return;
    group->Register(*this);
    _registeredWith = group;
    if (_isOn) group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetGroup(_group.Get());
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (_registeredWith) _registeredWith->Unregister(*this);
    // `_group` is kept, so enabling the toggle again rejoins it.
    _registeredWith = nullptr;
    Selectable::OnDisable();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetTintColor({1.0f, 1.0f, 1.0f, _isOn ? 1.0f : 0.0f});
}

}  // namespace engine
