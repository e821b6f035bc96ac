#pragma once
// Button: raises onClick when clicked while interactable.
//
//   playButton.onClick.Subscribe([&] { windows.Open(WindowType::Game); });
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public ComponentOf<Button, Selectable>, public PointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
