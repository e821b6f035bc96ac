/*
 * Each call looks the settings up afresh in the current runtime, so these static functions hold no
 * values of their own.
 */
#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

ApplicationSettings& ApplicationSettings::Of(Runtime& runtime) { return Service<ApplicationSettings>(runtime); }

namespace {
ApplicationSettings& Settings() { return ApplicationSettings::Of(Runtime::Current()); }
}  // namespace

// Negative counts are stored as 0; a count above 1 is kept as given.
void Application::SetVSyncCount(int count) { Settings().vSyncCount = std::max(count, 0); }
int Application::VSyncCount() { return Settings().vSyncCount; }
void Application::SetTargetFrameRate(int framesPerSecond) { Settings().targetFrameRate = framesPerSecond; }
int Application::TargetFrameRate() { return Settings().targetFrameRate; }
void Application::Quit() { Runtime::Current().Quit(); }

}  // namespace engine
