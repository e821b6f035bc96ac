#pragma once
// The folder the system gives an app for its own files (SDL_GetPrefPath): on Android the
// app's internal storage, on Linux $XDG_DATA_HOME/<application> or
// ~/.local/share/<application>. SDL creates it when missing.
//
//   std::string error;
//   if (auto dir = engine::PreferencePath("sheep", error)) ...
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The folder for `application`, or nullopt with SDL's reason in `error`.
std::optional<std::filesystem::path> PreferencePath(const std::string& application, std::string& error);

}  // namespace engine
