/*
 * Enforces one active toggle over a list kept in registration order. Toggles join and leave
 * through Register and Unregister, and when OnStart runs, EnsureValidState settles the initial
 * state.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& t : _toggles)
        if (t.Get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Set can raise onValueChanged, whose subscriber may register toggles; an index survives the
    // reallocation where an iterator would not.
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* t = _toggles[i].Get();
        if (t && t != &toggle) t->Set(false, notify);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : _toggles)
        if (t && t->isOn()) return t.Get();
    return nullptr;
}

std::size_t ToggleGroup::ToggleCount() const {
    return static_cast<std::size_t>(
        std::count_if(_toggles.begin(), _toggles.end(), [](const auto& t) { return bool(t); }));
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool saved = allowSwitchOff;
    // Suspends the rule that one toggle stays on, so the last one can go off too.
    allowSwitchOff = true;
    for (std::size_t i = 0; i < _toggles.size(); ++i)
        if (Toggle* t = _toggles[i].Get()) t->Set(false, notify);
    allowSwitchOff = saved;
}

void ToggleGroup::OnStart() { EnsureValidState(); }

void ToggleGroup::EnsureValidState() {
    Toggle* on = ActiveToggle();
    if (!on && !allowSwitchOff && !_toggles.empty()) {
        if (Toggle* first = _toggles.front().Get()) first->SetIsOn(true);
        return;
    }
    // With A off and B and C on, B is found first and stays on while C is turned off.
    if (on) NotifyToggleOn(*on);
}

}  // namespace engine
