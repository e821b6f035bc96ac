#include "base_module/extensions/InputUtils.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace base_module {

bool InputUtils::IsPointerUnderUI() {
    const engine::EventSystem& events = *engine::EventSystem::Current();
    bool under = events.IsPointerOverUI(engine::kMouseId);
    // Every touch is asked, no early exit: the answer never depends on touch order.
    for (const engine::Touch& touch : engine::Input::Touches()) under = events.IsPointerOverUI(touch.fingerId) || under;
    return under;
}

}  // namespace base_module
