// A phone-sized screen (this test runs on an Xvfb screen of 1440 x 3120): a full-screen
// window's drawable is the whole screen, and the HUD's hearts take the same share of
// its width as on the 720 x 1280 screen the layouts are authored for.
#include "app/RunSetup.h"
#include "base_module/storage/Storage.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/SdlInputSource.h"
#include "engine/window/SdlWindow.h"
#include "game/RegisterGameTypes.h"
#include "game/game/GameController.h"
#include "game/windows/GameScreenStart.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The hearts' width over the screen's, on the game screen of a run fed by `input` (a
// window's source reports its drawable; a source without one, 720 x 1280).
float HeartsShareOfWidth(engine::SdlInputSource& input) {
    game::RegisterGameTypes();
    engine::testing::TempDir data;
    const engine::RuntimeConfig config{.assetRoot = engine::testing::AssetRoot(), .dataDir = data.path()};
    {
        auto first = RunSetup::MakeRuntime(config);
        base_module::Storage::SetLicenseAgreementWasShown(true);
    }
    auto runtime = RunSetup::MakeRuntime(config);
    engine::InputSystem::Of(*runtime).SetSource(&input);
    const engine::Result<> loaded = runtime->scenes().LoadSceneNow("GameScene");
    EXPECT_TRUE(loaded) << engine::testing::FailureText(loaded);
    runtime->Step();
    auto* controller = runtime->scenes().FindComponent<game::GameController>();
    if (!controller) return 0.0f;
    game::GameScreenStart::Open(*controller);
    for (int i = 0; i < 5; ++i) runtime->Step();
    engine::SceneObject* hearts = base_module::WindowsManager::Current()->sceneObject().Find("Game/HealthBar");
    if (!hearts) return 0.0f;
    const float screen = engine::InputSystem::Of(*runtime).state().screenSize.x;
    return hearts->GetComponent<engine::RectTransform>()->WorldRect().width / screen;
}

TEST(ScreenDensity, APhoneScreenIsDrawnWholeAndTheHeartsKeepTheirShareOfItsWidth) {
    auto opened = engine::SdlWindow::Open({.fullscreen = true});
    ASSERT_TRUE(opened) << opened.error();
    const engine::SdlWindow& window = **opened;
    ASSERT_EQ(window.DrawableSize(), glm::ivec2(1440, 3120));

    engine::SdlInputSource phone(window.handle());
    engine::SdlInputSource reference(nullptr);
    const float onPhone = HeartsShareOfWidth(phone);
    const float onReference = HeartsShareOfWidth(reference);
    ASSERT_GT(onReference, 0.0f);
    EXPECT_NEAR(onPhone / onReference, 1.0f, 0.05f) << "phone " << onPhone << ", reference " << onReference;
}

}  // namespace
}  // namespace app
