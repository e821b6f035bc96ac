#pragma once
// UIClickHandler: turns a pointer click on any UI element of its object (a text, an
// image, not only a button) into the event onClick. Listeners are added in code or
// authored in the file (UIClickListener); a click calls the authored ones first.
//
//   { "type": "Text", "text": "Read the agreement" }, { "type": "UIClickHandler" }
//   link->onClick.Subscribe([] { OpenUrl(page); });
//
//   { "type": "UIClickHandler", "listeners": [{"object": "Flag", "operation": "LocalizedImage.SetSprite"}] }
#include "base_module/tools/ui/UIClickListener.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace base_module {

class UIClickHandler : public engine::ComponentOf<UIClickHandler>, public engine::PointerClickHandler {
public:
    using PointerClickEvent = engine::Event<>;
    PointerClickEvent onClick;
    std::vector<UIClickListener> listeners;  ///< authored

    void OnPointerClick(engine::PointerEventData&) override;
};

}  // namespace base_module
