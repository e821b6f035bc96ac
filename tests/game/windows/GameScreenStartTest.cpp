#include "game/data/LevelData.h"
#include "game/windows/GameScreenStart.h"

#include "base_module/storage/Storage.h"
#include "engine/core/SceneObject.h"
#include "game/game/GameController.h"
#include "game/windows/WindowType.h"
#include "tests/game/game/MatchFixture.h"
#include "tests/game/windows/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace game;
using game::testing::MatchFixture;
using game::testing::ScreenFixture;

// Whichever entry screen is up (the licence on a fresh install, else the lobby), the
// game screen ends up over the hidden lobby, as after a click on play, and the match is
// left to it rather than started twice.
TEST(GameScreenStart, OpensTheGameScreenOverTheLobby) {
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "lobby" : "licence");
        ScreenFixture s;
        base_module::Storage::SetLicenseAgreementWasShown(accepted);
        s.Start();
        ASSERT_EQ(s.Stack(), std::vector<int>{accepted ? WindowType::Lobby : WindowType::License});
        // A controller that must not be touched while screens exist: never activated.
        engine::SceneObject& holder = s.test().scene().CreateObject("Controller");
        holder.SetActive(false);
        auto& controller = holder.AddComponent<GameController>();
        int started = 0;
        controller.onGameStarted.Subscribe([&] { ++started; });

        GameScreenStart::Open(controller);
        s.Frames(3);
        EXPECT_EQ(s.Stack(), (std::vector<int>{WindowType::Lobby, WindowType::Game}));
        EXPECT_FALSE(s.windows().GetOpennedWindow(WindowType::Lobby)->Active());
        EXPECT_EQ(started, 0);
    }
}

TEST(GameScreenStart, WithoutScreensStartsTheStoredLevelAtOnce) {
    MatchFixture f(MatchFixture::Kind::Built);
    f.UseLevels({{1, 1, {}}, {2, 1, {}}});
    f.BuildLevel(1);
    f.BuildLevel(2);
    GameScreenStart::StoreLevel(2);
    GameScreenStart::Open(*f.controller);
    ASSERT_TRUE(f.FramesUntil([&] { return f.started > 0; }, 20));
    EXPECT_EQ(f.controller->CurrentLevel().number, 2);
}
