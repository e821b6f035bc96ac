#include "base_module/windows/WindowsManager.h"

#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

#include <fmt/format.h>

#include <stdexcept>

namespace base_module {
namespace {

using Slot = engine::InstanceSlot<WindowsManager, engine::InstanceRule::FirstWins>;

}  // namespace

WindowsManager* WindowsManager::Instance() { return Slot::Find(); }

void WindowsManager::OnCreate() {
    if (!Slot::Claim(*this)) {
        engine::Destroy(sceneObject());
        return;
    }
    if (!sceneObject().Parent()) engine::KeepAcrossLoads(sceneObject());

    // Read each template's id from a detached copy (no moment runs on it).
    auto& assets = engine::Runtime::Current().Service<engine::AssetDatabase>();
    std::map<int, std::shared_ptr<const engine::Template>> registry;
    std::map<int, bool> popups;
    for (const auto& t : windows) {
        if (!t) continue;
        std::string error;
        auto probe = assets.Build(*t, error);
        const Window* window = probe ? probe->GetComponent<Window>() : nullptr;
        if (!window) {
            engine::Log::Error("windows", "'{}' is not a window template{}", t->path, error.empty() ? "" : ": " + error);
            continue;
        }
        if (registry.count(window->id)) {
            // A set-up error: the registry stays empty, so every OpenWindow reports it.
            engine::Log::Error("windows", "two window templates have the id {} ('{}' and '{}')", window->id,
                               registry[window->id]->path, t->path);
            return;
        }
        registry[window->id] = t;
        popups[window->id] = window->isPopup;
    }
    _windowTemplates = std::move(registry);
    _templateIsPopup = std::move(popups);
}

void WindowsManager::OnUpdate() {
    if (!engine::Input::BackKeyWentDown()) return;
    if (_windowsStack.Count() == 1) {
        if (canExit) engine::Runtime::Current().Quit();
    } else if (_windowsStack.Count() > 1) {
        _windowsStack.Peek()->OnBackButtonPressed();
    }
}

Window* WindowsManager::OpenWindow(int id, const std::any& parameters) {
    auto it = _windowTemplates.find(id);
    if (it == _windowTemplates.end())
        throw std::runtime_error(fmt::format("Window with id {} not assign in windows manager", id));
    const bool popup = _templateIsPopup[id];
    if (Window* top = _windowsStack.Peek()) {
        if (!popup) {
            if (top->stayInStack) top->SetActive(false);
            else CloseWindow(top->id);
        } else if (top->isPopup) {
            _popupQueue.push_back({id, parameters});
            return nullptr;
        }
    }
    engine::SceneObject* object = engine::Instantiate(*it->second, sceneObject());
    Window* window = object ? object->GetComponent<Window>() : nullptr;
    if (!window) throw std::runtime_error(fmt::format("Window with id {} could not be created", id));
    window->Show(parameters);
    _windowsStack.Push(window);
    onWindowOpened.Raise(*window);
    return window;
}

void WindowsManager::CloseWindow(int id) {
    Window* found = nullptr;
    for (Window* w : _windowsStack.Items())
        if (w->id == id) {
            found = w;
            break;
        }
    if (!found) return;
    if (found == _windowsStack.Peek()) {
        _windowsStack.Pop();
        if (found->isPopup && !_popupQueue.empty()) {
            PopupWindowData next = std::move(_popupQueue.front());
            _popupQueue.pop_front();
            OpenWindow(next.id, next.params);
        } else if (Window* below = _windowsStack.Peek()) {
            below->SetActive(true);
        }
        DestroyWindow(*found);
        onWindowClosed.Raise(id);
        return;
    }
    _windowsStack.Remove(found);
    DestroyWindow(*found);
    if (_windowsStack.Peek()->isPopup)
        if (Window* full = GetFirstNotPopupWindow()) full->SetActive(true);
    onWindowClosed.Raise(id);
}

Window* WindowsManager::GetOpennedWindow(int id) const {
    for (Window* w : _windowsStack.Items())
        if (w->id == id) return w;
    return nullptr;
}

void WindowsManager::OpenDialog(const std::string&, const std::string&, const std::string&,
                                const std::function<void()>&, const std::string&, const std::function<void()>&) {}

Window* WindowsManager::GetFirstNotPopupWindow() const {
    const auto& items = _windowsStack.Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (!(*it)->isPopup) return *it;
    return nullptr;
}

void WindowsManager::DestroyWindow(Window& window) { engine::Destroy(window.sceneObject()); }

}  // namespace base_module
