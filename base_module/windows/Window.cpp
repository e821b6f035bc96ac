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

Window* Window::ReplaceWith(int id, const std::any& parameters) {
    WindowsManager* manager = windowsManager;
    if (!manager) return nullptr;
    // Opening over this window would close it and leave the one below active under the
    // new window; closing first lets the new window hide the one below.
    Close();
    return manager->OpenWindow(id, parameters);
}

}  // namespace base_module
