#include "engine/animation/ClipPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/user/UserData.h"
#include "game/windows/GameWindow.h"
#include "game/windows/HealthBar.h"
#include "game/windows/ResultWindow.h"
#include "game/windows/WindowType.h"
#include "tests/game/windows/ScreenFixture.h"
#include "tests/support/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace engine;
using namespace game;
using namespace game::testing;

namespace {

// A HealthBar with five image slots and a clip player, built without a template. The two sprites
// are blank and differ only as objects, which is enough because Shown compares pointers.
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
            bar->hearts.emplace_back(slots.back());
        }
    }
    std::string Shown() const {
        std::string s;
        // F is a full heart, H a half and a dot any other override, none included.
        for (const Image* i : slots) s += i->overrideSprite() == full ? 'F' : i->overrideSprite() == half ? 'H' : '.';
        return s;
    }
};

}  // namespace

TEST(HealthBar, ShowsTwoLivesAHeartInSlotOrder) {
    // Two lives fill a heart and an odd one gives a half: 7 is three full hearts, one half and one
    // empty. Counts above 10 fill all five slots and counts below 0 fill none.
    const std::pair<int, const char*> cases[] = {{7, "FFFH."},  {10, "FFFFF"}, {0, "....."},
                                                 {13, "FFFFF"}, {1, "H...."},  {-3, "....."}};
    for (const auto& [lives, shown] : cases) {
        Hearts h;
        h.bar->SetLives(lives);
        EXPECT_EQ(h.Shown(), shown) << lives;
        // The count is kept as given, not clamped to what the hearts can show: 13 stays 13 and -3
        // stays -3.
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
        // The first call goes up from 0, so it can't start the clip and leaves the second call to
        // be judged alone.
        h.bar->SetLives(c.from);
        EXPECT_FALSE(h.clip->IsPlaying()) << "a fresh bar starts from 0";
        h.bar->SetLives(c.to);
        EXPECT_EQ(h.clip->IsPlaying(), c.plays) << c.from << " -> " << c.to;
    }
    // From 0 to -1 is a drop too, so the clip plays although the hearts are empty before and
    // after.
    Hearts negative;
    negative.bar->SetLives(-1);
    EXPECT_TRUE(negative.clip->IsPlaying());
}

TEST(GameWindow, TurnsLivesIntoStars) {
    // The cases sit at the edges of each step: 10 lives give 3 stars, 9 and 6 give 2, 5 and 2 give
    // 1, and 1 or fewer give none. A count above 10, such as 12, gives none as well.
    const std::pair<int, int> cases[] = {{10, 3}, {9, 2}, {6, 2}, {5, 1}, {2, 1}, {1, 0}, {0, 0}, {-2, 0}, {12, 0}};
    for (const auto& [lives, stars] : cases) EXPECT_EQ(GameWindow::StarsForLives(lives), stars) << lives;
}

TEST(ResultWindow, ShowsTheStarsAndThePanelOfTheOutcome) {
    struct Case {
        std::any parameters;
        std::vector<bool> starsOn;
        bool win, lose;
    };
    // The last two cases pass no WindowParameters, one an empty any and one holding a plain int.
    // Both leave the stars off and the win panel up, so a wrong type is treated like a missing
    // one.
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
    UserData::Current()->SetCurrentLevel(4);
    // No played level is given here, so the result counts from the stored one: 4 becomes 5 on
    // next.
    s.windows().OpenWindow(WindowType::Result, ResultWindow::WindowParameters{2, true});
    s.ClickAt(s.Find("Result/SkipReveal"));  // the first tap lands the stars
    s.ClickAt(s.Find("Result/WinContainer/NextButton"));
    EXPECT_EQ(UserData::Current()->CurrentLevel(), 5);
    EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::Game});

    s.windows().OpenWindow(WindowType::Result, ResultWindow::WindowParameters{0, false});
    s.Frames(1);
    s.ClickAt(s.Find("Result/LoseContainer/RetryButton"));
    EXPECT_EQ(UserData::Current()->CurrentLevel(), 5);
    EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::Game});

    // One more than the largest int32 would overflow, so next has to leave this level as it is.
    constexpr std::int32_t kLast = std::numeric_limits<std::int32_t>::max();
    UserData::Current()->SetCurrentLevel(kLast);
    s.windows().OpenWindow(WindowType::Result, ResultWindow::WindowParameters{3, true});
    s.ClickAt(s.Find("Result/SkipReveal"));  // the first tap lands the stars
    s.ClickAt(s.Find("Result/WinContainer/NextButton"));
    EXPECT_EQ(UserData::Current()->CurrentLevel(), kLast) << "the last level number stays, it does not wrap negative";
}

TEST(ResultWindow, TheLevelJustPlayedCountsWhateverItsNumber) {
    struct Case {
        std::int32_t played;
        const char* button;
        std::int32_t stored;
    };
    // The played level goes in with the parameters, and zero and negative numbers count as real
    // levels. For 0 the stored level is already 1: next stores 0 + 1 = 1, not 2, and retry goes
    // back to 0.
    const Case cases[] = {
        {0, "Result/WinContainer/NextButton", 1},
        {-4, "Result/WinContainer/NextButton", -3},
        {0, "Result/LoseContainer/RetryButton", 0},
        {7, "Result/WinContainer/NextButton", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.played) + " then " + c.button);
        ScreenFixture s({.windows = {"templates/windows/Result", kGameStandIn}});
        UserData::Current()->SetCurrentLevel(c.played + 1);  // a win has raised it already
        // The outcome is read from the button's path: only the win panel's path contains "Win".
        const bool win = std::string(c.button).find("Win") != std::string::npos;
        s.windows().OpenWindow(WindowType::Result, ResultWindow::WindowParameters{win ? 2 : 0, win, c.played, 0});
        s.ClickAt(s.Find("Result/SkipReveal"));
        s.ClickAt(s.Find(c.button));
        EXPECT_EQ(UserData::Current()->CurrentLevel(), c.stored);
    }
}

TEST(ResultWindow, StarsAreOnAtOnceAndOnlyTheirLookLandsOneByOneWithASound) {
    ScreenFixture s({.windows = {"templates/windows/Result", kGameStandIn}});
    // The recorder goes in before the window opens, so that no sound of the reveal is missed.
    auto& audio = engine::testing::RecordingAudioBackend::InstallInto(Audio::Of(s.runtime()));
    s.windows().OpenWindow(WindowType::Result, ResultWindow::WindowParameters{2, true, 3, 0});
    std::vector<Graphic*> marks;
    for (int i = 0; i < 3; ++i) {
        const Toggle* star = s.Find("Result/Stars/Star" + std::to_string(i))->GetComponent<Toggle>();
        EXPECT_EQ(star->isOn(), i < 2) << "switched on at Show, star " << i;
        marks.push_back(star->graphic.Get());
    }
    // Counts only the landing sounds, by their "star_" prefix, so other recorded sounds don't
    // disturb the number.
    const auto landings = [&] {
        return std::count_if(audio.played.begin(), audio.played.end(),
                             [](const std::string& sound) { return sound.starts_with("star_"); });
    };
    EXPECT_EQ(marks[0]->color().a, 0.0f) << "waiting for its turn";
    std::vector<long> heard;  // landing sounds after each frame, while they come
    // Runs until both sounds have come and the second mark is fully opaque. The cap of 200 frames
    // ends the loop if that never happens, and the checks below then report it.
    for (int frame = 0; frame < 200 && !(heard.size() > 1 && heard.back() == 2 && marks[1]->color().a == 1.0f);
         ++frame) {
        s.Frames(1);
        heard.push_back(static_cast<long>(landings()));
        // While a single sound has been heard, the second mark must still be invisible.
        if (heard.back() == 1) {
            EXPECT_EQ(marks[1]->color().a, 0.0f) << "the second waits for the first";
        }
    }
    EXPECT_EQ(landings(), 2) << "one sound per star won, none for the third";
    EXPECT_EQ(std::vector<std::string>(audio.played.end() - 2, audio.played.end()),
              (std::vector<std::string>{"star_1.wav", "star_2.wav"}))
        << "each star its own sound";
    // A count of 1 after some frame proves the landings were apart; two on the same frame would go
    // from 0 straight to 2.
    EXPECT_NE(std::find(heard.begin(), heard.end(), 1), heard.end()) << "the two stars land on different frames";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(marks[i]->color().a, 1.0f);
        EXPECT_EQ(marks[i]->transform().LocalScale(), glm::vec3(1.0f)) << "back to its size";
    }
    // Another 60 frames give a third landing time to show up, and none may.
    s.Frames(60);
    EXPECT_EQ(landings(), 2);
}

TEST(ResultWindow, ALossShowsTheAnimalsLeftInsteadOfTheStars) {
    struct Case {
        ResultWindow::WindowParameters parameters;
        bool starsShown;
        const char* left;
    };
    // Stars and the count of animals left exclude each other: a loss with 4 left shows the text, a
    // win shows the stars. A null text means there is nothing to compare.
    const Case cases[] = {{{0, false, 3, 4}, false, "Animals left: 4"}, {{1, true, 3, 0}, true, nullptr}};
    for (const Case& c : cases) {
        ScreenFixture s({.windows = {"templates/windows/Result", kGameStandIn}});
        s.windows().OpenWindow(WindowType::Result, c.parameters);
        EXPECT_EQ(s.Find("Result/Stars")->activeInHierarchy(), c.starsShown);
        const SceneObject* left = s.Find("Result/LoseContainer/AnimalsLeft");
        EXPECT_EQ(left->activeInHierarchy(), !c.starsShown);
        if (c.left) {
            EXPECT_EQ(left->GetComponent<Text>()->text(), c.left);
        }
    }
}

TEST(ResultWindow, AFirstTapLandsTheStarsAtOnceAndTheNextTapReachesTheButtons) {
    ScreenFixture s({.windows = {"templates/windows/Result", kGameStandIn}});
    auto& audio = engine::testing::RecordingAudioBackend::InstallInto(Audio::Of(s.runtime()));
    UserData::Current()->SetCurrentLevel(2);
    s.windows().OpenWindow(WindowType::Result, ResultWindow::WindowParameters{3, true, 2, 0});
    // One frame lets the reveal begin but not finish, so the next tap still meets it.
    s.Frames(1);
    s.ClickAt(s.Find("Result/WinContainer/NextButton"));  // caught: the stars were still landing
    EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::Result});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.Find("Result/Stars/Star" + std::to_string(i) + "/On")->GetComponent<Image>()->color().a, 1.0f);
    // Landing three stars together plays only the last star's sound, not three at once.
    EXPECT_EQ(audio.played, std::vector<std::string>{"star_3.wav"}) << "one sound for the stars landed at once";
    EXPECT_FALSE(s.Find("Result/SkipReveal")->activeSelf());
    s.ClickAt(s.Find("Result/WinContainer/NextButton"));
    EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::Game});
    // Level 2 was played, so next stores 3.
    EXPECT_EQ(UserData::Current()->CurrentLevel(), 3);
}

TEST(ResultWindow, AWinOffersRetryAndBothOutcomesLeadHome) {
    struct Case {
        bool win;
        const char* button;
        std::vector<int> stack;
        std::int32_t stored;
    };
    // Level 4 was played and a win has already stored 5. Retry goes back to 4, home leaves the
    // stored level alone. The stack is empty after home because only the result was opened here,
    // with no lobby beneath it.
    const Case cases[] = {
        {true, "Result/WinContainer/RetryButton", {WindowType::Game}, 4},
        {true, "Result/HomeButton", {}, 5},
        {false, "Result/HomeButton", {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.win ? "won, " : "lost, ") + c.button);
        ScreenFixture s({.windows = {"templates/windows/Result", kGameStandIn}});
        UserData::Current()->SetCurrentLevel(c.win ? 5 : 4);
        s.windows().OpenWindow(WindowType::Result, ResultWindow::WindowParameters{c.win ? 2 : 0, c.win, 4, 0});
        s.ClickAt(s.Find("Result/SkipReveal"));
        // ClickAt aims at the rectangle's centre whether or not the object is active, so the
        // button is first checked to be showing.
        ASSERT_TRUE(s.Find(c.button)->activeInHierarchy());
        s.ClickAt(s.Find(c.button));
        EXPECT_EQ(s.Stack(), c.stack);
        EXPECT_EQ(UserData::Current()->CurrentLevel(), c.stored);
    }
}
