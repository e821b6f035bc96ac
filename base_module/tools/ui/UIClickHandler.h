#pragma once
// UIClickHandler: turns a pointer click on any UI element of its object (a text, an
// image, not only a button) into the event onClick.
//
//   { "type": "Text", "text": "Read the agreement" }, { "type": "UIClickHandler" }
//   link->onClick.Subscribe([] { OpenUrl(page); });
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace base_module {

class UIClickHandler : public engine::ComponentOf<UIClickHandler>, public engine::PointerClickHandler {
public:
    using PointerClickEvent = engine::Event<>;
    PointerClickEvent onClick;

    void OnPointerClick(engine::PointerEventData&) override { onClick.Raise(); }
};

}  // namespace base_module
