#pragma once
// ApplicationController: the entry component of "GameScene". On creation it turns
// vertical sync off, sets the target frame rate, seeds the engine's random generator
// with kRandomSeed (every run draws the same sequence) and opens the first screen: the
// lobby once the licence agreement was accepted, the agreement before that.
//
//   { "name": "Application", "components": [{ "type": "ApplicationController",
//       "frameRate": 60, "windowsManager": "Windows" }] }
//
// The WindowsManager (and the LocalizationManager) must come before it in the scene.
#include "base_module/windows/WindowsManager.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace game {

class ApplicationController : public engine::ComponentOf<ApplicationController> {
public:
    static constexpr std::uint32_t kRandomSeed = 31231242;

    int frameRate = 60;                                       ///< authored: frames per second
    engine::Ref<base_module::WindowsManager> windowsManager;  ///< authored

    void OnCreate() override;
};

}  // namespace game
