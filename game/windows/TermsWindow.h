#pragma once
// TermsWindow: the agreement's terms inside the game (window id WindowType::Terms), a
// popup over the licence screen with the text in a vertical scroll view. It opens at
// the top of the text; its close button (the window's backButton) and the back key
// close it.
//
//   windowsManager->OpenWindow(WindowType::Terms);
#include "base_module/windows/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace game {

class TermsWindow : public engine::ComponentOf<TermsWindow, base_module::Window> {
public:
    engine::Ref<engine::ScrollRect> scroll;  ///< authored: its content holds `text`
    engine::Ref<engine::Text> text;          ///< authored: stretched over the content
    float padding = 24.0f;                   ///< authored: canvas units above and below the text

    void Show(const std::any& parameters) override;
};

}  // namespace game
