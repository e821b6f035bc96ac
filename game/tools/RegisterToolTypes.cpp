/*
 * Enters the stick's phases and its two object references in the global type registry under the
 * names that scene data uses.
 */
#include "game/tools/RegisterToolTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/tools/Joystick.h"

namespace game {

void RegisterToolTypes() {
    auto& r = engine::TypeRegistry::Global();
    r.Enum<Joystick::State>("Joystick.State", {{"None", Joystick::State::None},
                                               {"Pressed", Joystick::State::Pressed},
                                               {"Drag", Joystick::State::Drag},
                                               {"Released", Joystick::State::Released}});
    // Both fields are private; Joystick names this function a friend for this line.
    r.Component<Joystick>("Joystick").Field("joystickBase", &Joystick::joystickBase).Field("stick", &Joystick::stick);
}

}  // namespace game
