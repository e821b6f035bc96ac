#include "engine/animation/ClipPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "game/user/UserData.h"
#include "game/windows/GameWindow.h"
#include "game/windows/HealthBar.h"
#include "game/windows/ResultWindow.h"
#include "game/windows/WindowType.h"
#include "tests/game/windows/ScreenFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;
using namespace game;
using namespace game::testing;

namespace {

struct Hearts {
    engine::testing::TestRuntime rt;
    std::shared_ptr<Sprite> full = std::make_shared<Sprite>(), half = std::make_shared<Sprite>();
    std::vector<Image*> slots;
    HealthBar* bar = nullptr;
    ClipPlayer* clip = nullptr;

    Hearts() {
        SceneObject& o = rt.scene().CreateObject("Hearts");
        clip = &o.AddComponent<ClipPlayer>();
        clip->clips.push_back({"Hit", 0.3f, false, {}});
        bar = &o.AddComponent<HealthBar>();
        bar->animation = clip;
        bar->fullHeartSprite = full;
        bar->halfHeartSprite = half;
        for (int i = 0; i < 5; ++i) {
            slots.push_back(&o.CreateChild("Heart").AddComponent<Image>());
            bar->hearts.push_back(slots.back());
        }
    }
    std::string Shown() const {
        std::string s;
        for (const Image* i : slots) s += i->overrideSprite() == full ? 'F' : i->overrideSprite() == half ? 'H' : '.';
        return s;
    }
};

}  // namespace

TEST(HealthBar, ShowsTwoLivesAHeartInSlotOrder) {
    const std::pair<int, const char*> cases[] = {{7, "FFFH."}, {10, "FFFFF"}, {0, "....."}, {13, "FFFFF"},
                                                 {1, "H...."}, {-3, "....."}};
    for (const auto& [lives, shown] : cases) {
        Hearts h;
        h.bar->SetLives(lives);
        EXPECT_EQ(h.Shown(), shown) << lives;
        EXPECT_EQ(h.bar->currentLives(), lives);
    }
}

TEST(HealthBar, PlaysItsClipOnlyWhenLivesDrop) {
    struct Case {
        int from, to;
        bool plays;
    };
    const Case cases[] = {{10, 9, true}, {7, 9, false}, {5, 5, false}};
    for (const auto& c : cases) {
        Hearts h;
        h.bar->SetLives(c.from);
        EXPECT_FALSE(h.clip->IsPlaying()) << "a fresh bar starts from 0";
        h.bar->SetLives(c.to);
        EXPECT_EQ(h.clip->IsPlaying(), c.plays) << c.from << " -> " << c.to;
    }
    Hearts negative;
    negative.bar->SetLives(-1);
    EXPECT_TRUE(negative.clip->IsPlaying());
}

TEST(GameWindow, TurnsLivesIntoStars) {
    const std::pair<int, int> cases[] = {{10, 3}, {9, 2}, {6, 2}, {5, 1}, {2, 1}, {1, 0}, {0, 0}, {-2, 0}, {12, 0}};
    for (const auto& [lives, stars] : cases) EXPECT_EQ(GameWindow::StarsForLives(lives), stars) << lives;
}

TEST(ResultWindow, ShowsTheStarsAndThePanelOfTheOutcome) {
    struct Case {
        std::any parameters;
        std::vector<bool> starsOn;
        bool win, lose;
    };
    const Case cases[] = {
        {ResultWindow::WindowParameters{3, true}, {true, true, true}, true, false},
        {ResultWindow::WindowParameters{1, true}, {true, false, false}, true, false},
        {ResultWindow::WindowParameters{0, false}, {false, false, false}, false, true},
        {std::any{}, {false, false, false}, true, false},  // template state
        {std::any{2}, {false, false, false}, true, false},
    };
    for (const auto& c : cases) {
        ScreenFixture s({.windows = {"templates/windows/Result", kGameStandIn}});
        s.windows().OpenWindow(WindowType::Result, c.parameters);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s.Find("Result/Stars/Star" + std::to_string(i))->GetComponent<Toggle>()->isOn(), c.starsOn[i]);
        EXPECT_EQ(s.Find("Result/WinContainer")->activeSelf(), c.win);
        EXPECT_EQ(s.Find("Result/LoseContainer")->activeSelf(), c.lose);
    }
}

TEST(ResultWindow, NextRaisesTheLevelAndRetryKeepsIt) {
    ScreenFixture s({.windows = {"templates/windows/Result", kGameStandIn}});
    UserData::Instance().SetCurrentLevel(4);
    s.windows().OpenWindow(WindowType::Result, ResultWindow::WindowParameters{2, true});
    s.Frames(1);
    s.ClickAt(s.Find("Result/WinContainer/NextButton"));
    EXPECT_EQ(UserData::Instance().CurrentLevel(), 5);
    EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::Game});

    s.windows().OpenWindow(WindowType::Result, ResultWindow::WindowParameters{0, false});
    s.Frames(1);
    s.ClickAt(s.Find("Result/LoseContainer/RetryButton"));
    EXPECT_EQ(UserData::Instance().CurrentLevel(), 5);
    EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::Game});

    constexpr std::int32_t kLast = std::numeric_limits<std::int32_t>::max();
    UserData::Instance().SetCurrentLevel(kLast);
    s.windows().OpenWindow(WindowType::Result, ResultWindow::WindowParameters{3, true});
    s.Frames(1);
    s.ClickAt(s.Find("Result/WinContainer/NextButton"));
    EXPECT_EQ(UserData::Instance().CurrentLevel(), kLast) << "the last level number stays, it does not wrap negative";
}
