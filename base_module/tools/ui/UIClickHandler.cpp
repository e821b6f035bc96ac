/*
 * Runs a click through the listeners in list order, skipping unbound ones, before raising onClick.
 */
#include "base_module/tools/ui/UIClickHandler.h"

namespace base_module {

void UIClickHandler::OnPointerClick(engine::PointerEventData&) {
    for (const UIClickListener& listener : listeners)
        if (listener.call) listener.call();
    onClick.Raise();
}

}  // namespace base_module
