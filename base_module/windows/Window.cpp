#include "base_module/windows/Window.h"

#include "base_module/windows/WindowsManager.h"
#include "engine/core/SceneObject.h"

namespace base_module {

bool Window::Active() const { return sceneObject().activeSelf(); }

void Window::SetActive(bool active) { sceneObject().SetActive(active); }

void Window::OnCreate() {
    windowsManager = sceneObject().GetComponentInParent<WindowsManager>(true);
    if (engine::Button* button = backButton.Get()) button->onClick.Subscribe([this] { OnBackButtonPressed(); });
}

void Window::Show(const std::any&) {}

void Window::Close() {
    onClosed.Raise();
    if (windowsManager) windowsManager->CloseWindow(id);
}

void Window::OnBackButtonPressed() { Close(); }

}  // namespace base_module
