/*
 * Builds a registry of window templates by id once, in OnCreate, then creates, stacks and destroys
 * windows from it. OpenWindow and CloseWindow call each other: opening a full window may close the
 * one on top, and closing a popup may open the next one queued. Both work on _windowsStack, whose
 * Peek gives the current window or null when nothing is open, and on _popupQueue, which holds
 * requests until the popup on top closes. The registry and _templateIsPopup are filled together,
 * so an id found in one is in the other.
 */
#include "base_module/windows/WindowsManager.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

#include <fmt/format.h>

#include <stdexcept>

namespace base_module {
namespace {

using Slot = engine::InstanceSlot<WindowsManager, engine::InstanceRule::FirstWins>;

struct WindowKey {
    int id = 0;
    bool isPopup = false;
};

// The id and popup flag of the template's root Window component, as a copy would have
// them (its class's defaults, then the authored values), without building the copy.
engine::Result<WindowKey> ReadWindowKey(const engine::Template& t) {
    // A root or description that is not an object yields its own end(), so malformed data falls
    // through to the failure at the bottom instead of being searched.
    const auto components = t.root.is_object() ? t.root.find("components") : t.root.end();
    if (components != t.root.end() && components->is_array())
        for (const nlohmann::json& description : *components) {
            const auto type = description.is_object() ? description.find("type") : description.end();
            if (type == description.end() || !type->is_string()) continue;
            const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(type->get<std::string>());
            if (!info || !info->create) continue;
            void* instance = nullptr;
            // The probe lives for one pass of the loop only, so its defaults are copied into the
            // key before anything can return.
            const std::unique_ptr<engine::Component> probe = info->create(instance);
            const Window* window = engine::ComponentCast<Window>(probe.get());
            if (!window) continue;
            // The field readers a copy would use, so a value reads (or fails) the same way.
            WindowKey key{window->id, window->isPopup};
            engine::ReadContext ctx(t.path, nullptr, engine::ReadContext::Purpose::Check);
            // A field missing from the description counts as read and leaves the class default in
            // place. Only a value that is present but unreadable returns false.
            const auto read = [&](const char* field, auto& value) {
                const auto it = description.find(field);
                if (it == description.end()) return true;
                const engine::ReadContext::Scope scope(ctx, field);
                return engine::FieldCodec<std::decay_t<decltype(value)>>::Read(*it, value, ctx);
            };
            if (!read("id", key.id) || !read("isPopup", key.isPopup)) return engine::Failure(ctx.error());
            return key;
        }
    return engine::Failure("its root object has no Window component");
}

}  // namespace

WindowsManager* WindowsManager::Current() { return Slot::Current(); }

void WindowsManager::OnCreate() {
    // Losing the claim must end the method here, or a second manager would go on to mark its
    // object as kept and build a registry of its own.
    if (!Slot::Claim(*this)) {
        engine::Destroy(sceneObject());
        return;
    }
    if (!sceneObject().Parent()) engine::KeepAcrossLoads(sceneObject());

    // Each template's id and popup flag come from its authored values: a window is
    // copied from its template only when it opens.
    std::map<int, std::shared_ptr<const engine::Template>> registry;
    // Both maps are built as locals and moved into the members at the end, so the early return on
    // a duplicate id leaves the members untouched.
    std::map<int, bool> popups;
    for (const auto& t : windows) {
        if (!t) continue;
        const engine::Result<WindowKey> key = ReadWindowKey(*t);
        if (!key) {
            engine::Log::Error(engine::LogTag::WindowsManager, "'{}' is not a window template: {}", t->path,
                               key.error());
            // A bad template costs only its own id; the others still register.
            continue;
        }
        if (registry.count(key->id)) {
            // A set-up error: the registry stays empty, so every OpenWindow reports it.
            engine::Log::Error(engine::LogTag::WindowsManager, "two window templates have the id {} ('{}' and '{}')",
                               key->id, registry[key->id]->path, t->path);
            return;
        }
        registry[key->id] = t;
        popups[key->id] = key->isPopup;
    }
    _windowTemplates = std::move(registry);
    _templateIsPopup = std::move(popups);
}

void WindowsManager::OnUpdate() {
    if (!engine::Input::BackKeyWentDown()) return;
    // With one window left the key can only quit the application, and only if canExit is set.
    // Above that count the top window decides what back means, and on an empty stack nothing
    // happens.
    if (_windowsStack.Count() == 1) {
        if (canExit) engine::Application::Quit();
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
            // A full window replaces the top one: stayInStack hides it for later, otherwise it is
            // closed for good.
            if (top->stayInStack) top->SetActive(false);
            else
                CloseWindow(top->id);
        } else if (top->isPopup) {
            // A popup never opens straight over another. The request keeps its own copy of the
            // parameters, since it may run long after the caller's have gone.
            _popupQueue.push_back({id, parameters});
            return nullptr;
        }
    }
    engine::SceneObject* object = engine::Instantiate(*it->second, sceneObject());
    Window* window = object ? object->GetComponent<Window>() : nullptr;
    if (!window) throw std::runtime_error(fmt::format("Window with id {} could not be created", id));
    // Show runs before the push, so GetOpennedWindow does not find this window until Show has
    // returned, while onWindowOpened listeners do find it on the stack.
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
    // An id that is not open is ignored, and no event is raised.
    if (!found) return;
    if (found == _windowsStack.Peek()) {
        _windowsStack.Pop();
        if (found->isPopup && !_popupQueue.empty()) {
            // The request is moved out before the pop, because OpenWindow takes its parameters by
            // reference and may itself add to the queue.
            PopupWindowData next = std::move(_popupQueue.front());
            _popupQueue.pop_front();
            // The closing popup is already off the stack here, otherwise OpenWindow would see it
            // on top and queue the request again. Listeners hear the new popup open before they
            // hear the old one close.
            OpenWindow(next.id, next.params);
        } else if (Window* below = _windowsStack.Peek()) {
            // The window below may have been hidden by stayInStack when this one opened.
            below->SetActive(true);
        }
        DestroyWindow(*found);
        onWindowClosed.Raise(id);
        return;
    }
    _windowsStack.Remove(found);
    DestroyWindow(*found);
    // The closed window was not the top, so at least one other remains and Peek is not null.
    // Example: full window 1 (hidden), full window 2, popup 3. Closing 2 leaves the popup on top
    // and shows 1 again behind it.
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
