/*
 * Static calls resolve the current runtime each time, so nothing is cached here between runtimes.
 */
#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

namespace {
ApplicationSettings& Settings() { return Runtime::Current().Service<ApplicationSettings>(); }
}  // namespace

// Negative counts are stored as 0, so -1 reads back as 0; 3 stays 3.
void Application::SetVSyncCount(int count) { Settings().vSyncCount = std::max(count, 0); }
int Application::VSyncCount() { return Settings().vSyncCount; }
void Application::SetTargetFrameRate(int framesPerSecond) { Settings().targetFrameRate = framesPerSecond; }
int Application::TargetFrameRate() { return Settings().targetFrameRate; }
void Application::Quit() { Runtime::Current().Quit(); }

}  // namespace engine
