#pragma once
// Registers the window framework's authored types (WindowsManager, plain Window).
namespace base_module {
void RegisterWindowsTypes();
}
