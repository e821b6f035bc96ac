/*
 * Adds WindowsManager and plain Window to the global type registry; Window's fields come from
 * WindowFields, so subclasses can register the same set.
 */
#include "base_module/windows/RegisterWindowsTypes.h"

#include "base_module/windows/WindowsManager.h"
#include "engine/assets/TypeRegistry.h"

namespace base_module {

void RegisterWindowsTypes() {
    auto& r = engine::TypeRegistry::Global();
    r.Component<WindowsManager>("WindowsManager")
        .Field("windows", &WindowsManager::windows)
        .Field("canExit", &WindowsManager::canExit);
    WindowFields(r.Component<Window>("Window"));
}

}  // namespace base_module
