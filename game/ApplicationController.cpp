/*
 * Applies the frame settings and the seed before any window opens, so random draws made while the
 * first screen opens already come from the seeded sequence.
 */
#include "game/ApplicationController.h"

#include "base_module/storage/Storage.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Application.h"
#include "game/windows/WindowType.h"

namespace game {

void ApplicationController::OnCreate() {
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(frameRate);
    engine::Random::InitState(kRandomSeed);
    base_module::WindowsManager* manager = windowsManager.Get();
    if (!manager) {
        engine::Log::Error(engine::LogTag::Game, "'{}': ApplicationController has no windowsManager; no screen opens",
                           sceneObject().Path());
        // The frame settings and the seed stay in force here; only the first window is missing.
        return;
    }
    manager->OpenWindow(base_module::Storage::LicenseAgreementWasShown() ? WindowType::Lobby : WindowType::License);
}

}  // namespace game
