#include "game/windows/TermsWindow.h"

namespace game {

void TermsWindow::Show(const std::any& parameters) {
    Window::Show(parameters);
    engine::ScrollRect* view = scroll.Get();
    engine::RectTransform* content = view ? view->content.Get() : nullptr;
    engine::Text* terms = text.Get();
    if (!content || !terms) return;
    // The content is as tall as the text in this language at this width.
    content->SetSizeDelta({content->sizeDelta().x, terms->preferredHeight() + 2.0f * padding});
    view->StopMovement();
    view->SetNormalizedPosition(1.0f, 1);
}

}  // namespace game
