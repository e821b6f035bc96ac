#pragma once
// The folder the system gives an app for its own files (SDL_GetPrefPath): on Android the
// app's internal storage, on Linux $XDG_DATA_HOME/<application> or
// ~/.local/share/<application>. SDL creates it when missing.
//
//   if (const auto dir = engine::PreferencePath("sheep")) ...   // else dir.error() says why
#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace engine {

/// The folder for `application`; a failure gives SDL's reason (or why SDL cannot load).
Result<std::filesystem::path> PreferencePath(const std::string& application);

}  // namespace engine
