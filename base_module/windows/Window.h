#pragma once
// Window: base of every screen. A screen is a template with a Window subclass on its
// root, registered with the WindowsManager and instantiated when opened.
//
//   class LobbyWindow : public base_module::Window {
//   public:
//       void OnCreate() override { Window::OnCreate(); ... }   // base step first
//       void Show(const std::any& parameters) override;
//   };
//
// A screen that hands over to the next one (the game screen to the result) calls
// ReplaceWith, so the window under it is covered again as a new full window covers it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

#include <any>

namespace base_module {

class WindowsManager;

class Window : public engine::ComponentOf<Window> {
public:
    int id = 0;                              ///< authored: the window's id (WindowType values)
    bool isPopup = false;                    ///< authored: shown over the current window
    bool stayInStack = true;                 ///< authored: kept (inactive) under a full window
    engine::Ref<engine::Button> backButton;  ///< authored, optional
    engine::Event<> onClosed;

    /// Whether the window's object is active by its own flag.
    virtual bool Active() const;
    virtual void SetActive(bool active);
    void OnCreate() override;
    void OnDestroy() override {}
    virtual void Show(const std::any& parameters);
    virtual void Close();
    virtual void OnBackButtonPressed();
    /// Closes this window, then opens `id` over the window that lay under it; returns
    /// what OpenWindow returns.
    Window* ReplaceWith(int id, const std::any& parameters = {});

protected:
    WindowsManager* windowsManager = nullptr;
};

/// Registers Window's authored fields on a subclass's registration:
///   WindowFields(TypeRegistry::Global().Component<LobbyWindow>("LobbyWindow")).Field(...);
template <class Builder>
Builder WindowFields(Builder builder) {
    return builder.Field("id", &Window::id)
        .Field("isPopup", &Window::isPopup)
        .Field("stayInStack", &Window::stayInStack)
        .Field("backButton", &Window::backButton);
}

}  // namespace base_module
