#pragma once
// InputUtils: whether a pointer is over the UI, so world input can stand back.
//
//   if (InputUtils::IsPointerUnderUI()) return;   // the tap belongs to a button
//
// Asks the current runtime's event system about the mouse and every current touch.

namespace base_module {

class InputUtils {
public:
    /// True when the mouse or any current touch is over a raycast-target graphic.
    static bool IsPointerUnderUI();
};

}  // namespace base_module
