#pragma once
// ToggleGroup: at most one of its toggles is on; unless allowSwitchOff, one always is
// (clicking the toggle that is on leaves it on).
//
//   auto& group = dots.AddComponent<ToggleGroup>();
//   toggle.SetGroup(&group);
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    bool allowSwitchOff = false;

    /// Turns every other toggle of the group off (their onValueChanged is raised).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);
    /// The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    std::size_t ToggleCount() const;

    void OnStart() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void EnsureValidState();

    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
