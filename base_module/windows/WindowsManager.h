#pragma once
// WindowsManager: opens screens by id, keeps the open ones on a stack (the top is the
// current screen), queues popups that arrive while a popup shows, reactivates what lies
// below when a window closes, and answers the back key. One per run: a second manager
// destroys itself on creation.
//
//   Window* lobby = WindowsManager::Current()->OpenWindow(WindowType::Lobby);
//   manager.CloseWindow(WindowType::Result);
//
// OpenWindow throws std::runtime_error("Window with id {0} not assign in windows
// manager") for an id without a template.
#include "base_module/collections/EditableStack.h"
#include "base_module/windows/Window.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace base_module {

class WindowsManager : public engine::ComponentOf<WindowsManager> {
public:
    struct PopupWindowData {
        int id;
        std::any params;
    };

    std::vector<std::shared_ptr<const engine::Template>> windows;  ///< authored
    bool canExit = false;                                          ///< authored

    /// The first manager created in this runtime (null when none lives).
    static WindowsManager* Current();

    void OnCreate() override;
    void OnUpdate() override;

    /// The opened window, or null when the popup request was queued.
    Window* OpenWindow(int id, const std::any& parameters = {});
    void CloseWindow(int id);
    void CloseWindow(const Window& window) { CloseWindow(window.id); }
    Window* GetOpennedWindow(int id) const;
    /// Part of the shared module's contract; this game shows no dialogs.
    void OpenDialog(const std::string& title, const std::string& text, const std::string& okBtnText,
                    const std::function<void()>& okAction, const std::string& cancelBtnText,
                    const std::function<void()>& cancelAction);

    const EditableStack<Window*>& OpenWindows() const { return _windowsStack; }

    /// After a window was made, shown and put on the stack.
    engine::Event<Window&> onWindowOpened;
    /// After a window left the stack (its object goes at the end of the frame), by id.
    engine::Event<int> onWindowClosed;

private:
    Window* GetFirstNotPopupWindow() const;
    void DestroyWindow(Window& window);

    std::map<int, std::shared_ptr<const engine::Template>> _windowTemplates;
    std::map<int, bool> _templateIsPopup;
    EditableStack<Window*> _windowsStack;
    std::deque<PopupWindowData> _popupQueue;
};

}  // namespace base_module
