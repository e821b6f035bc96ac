#pragma once
// HowToPlayWindow: the "how to play" popup (window id WindowType::HowToPlay), opened
// from the lobby: a few pages of rules in a pager, turned by swipes or the arrow
// buttons; its close button (the window's backButton) and the back key close it.
//
//   windowsManager->OpenWindow(WindowType::HowToPlay);
#include "base_module/tools/ui/PageScrollRect.h"
#include "base_module/windows/Window.h"

namespace game {

class HowToPlayWindow : public engine::ComponentOf<HowToPlayWindow, base_module::Window> {
public:
    engine::Ref<base_module::PageScrollRect> pages;  ///< authored

    /// Every opening starts on the first page.
    void Show(const std::any& parameters) override;
};

}  // namespace game
