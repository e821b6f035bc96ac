/*
 * Puts the pager back on page 0 after the base window's Show.
 */
#include "game/windows/HowToPlayWindow.h"

namespace game {

void HowToPlayWindow::Show(const std::any& parameters) {
    Window::Show(parameters);
    if (base_module::PageScrollRect* pager = pages.Get()) pager->SnapTo(0, false);
}

}  // namespace game
