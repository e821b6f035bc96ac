/*
 * Walks the rules window as a player would: from the lobby into it, through its pages by button
 * and by swipe, and back to the lobby. Both tests mark the licence as shown before starting the
 * fixture, so the first screen is the lobby. Clicks and pointer moves go through the scripted
 * input, and the results are read from the window stack, the pager and the texts on the pages.
 */
#include "base_module/storage/Storage.h"
#include "base_module/tools/ui/PageScrollRect.h"
#include "base_module/tools/ui/UIGradient.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/windows/WindowType.h"
#include "tests/game/windows/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;
using namespace game::testing;

namespace {

ScreenOptions WithRules(base_module::SystemLanguage language) {
    ScreenOptions options;
    options.language = language;
    options.windows = {"templates/windows/License", "templates/windows/Lobby", kGameStandIn,
                       "templates/windows/HowToPlay"};
    return options;
}

}  // namespace

TEST(HowToPlayWindow, OpensFromTheLobbyPagesAndClosesBackToIt) {
    ScreenFixture s(WithRules(base_module::SystemLanguage::English));
    // Has to come before Start, which creates the entry component that opens the first screen.
    base_module::Storage::SetLicenseAgreementWasShown(true);
    s.Start();
    ASSERT_EQ(s.Stack(), std::vector<int>{WindowType::Lobby});
    EXPECT_TRUE(s.Find("Lobby/Title")->GetComponent<base_module::UIGradient>());

    s.ClickAt(s.Find("Lobby/HowToPlayButton"));
    s.Frames(1);
    ASSERT_EQ(s.Stack(), (std::vector<int>{WindowType::Lobby, WindowType::HowToPlay}));
    auto* pager = s.Find("HowToPlay/Panel/Pages")->GetComponent<base_module::PageScrollRect>();
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->pagesCount(), 4);
    EXPECT_EQ(pager->paginations().size(), 4u);
    EXPECT_EQ(pager->currentPage(), 0);
    EXPECT_EQ(s.Find("HowToPlay/Panel/Pages/Content/Page1/Heading")->GetComponent<Text>()->text(), "Dash");

    s.ClickAt(s.Find("HowToPlay/Panel/NextButton"));
    // The page number changes with the click, before the content has finished gliding there.
    EXPECT_EQ(pager->currentPage(), 1);
    EXPECT_TRUE(pager->paginations()[1]->isOn());
    s.Frames(100);  // the glide to page 1 ends

    // A quick swipe to the left over the pages turns one more.
    const glm::vec2 centre = ScreenFixture::ScreenCentre(*s.Find("HowToPlay/Panel/Pages"));
    s.input().PointerDown(Time::FrameCount(), centre);
    s.Frames(1);
    // Three moves of 20 pixels, one per frame, reach 60 pixels left of the centre. That is short
    // against the 720 pixel wide screen, so the turn does not depend on dragging across it.
    for (int i = 1; i <= 3; ++i) {
        s.input().PointerMove(Time::FrameCount(), centre - glm::vec2(20.0f * float(i), 0));
        s.Frames(1);
    }
    // The release repeats the position of the last move, so it adds no travel to the swipe.
    s.input().PointerUp(Time::FrameCount(), centre - glm::vec2(60, 0));
    s.Frames(1);
    EXPECT_EQ(pager->currentPage(), 2);
    EXPECT_TRUE(pager->paginations()[2]->isOn());

    s.ClickAt(s.Find("HowToPlay/Panel/CloseButton"));
    s.Frames(1);
    EXPECT_EQ(s.Stack(), std::vector<int>{WindowType::Lobby});
    s.ClickAt(s.Find("Lobby/PlayButton"));
    EXPECT_EQ(s.Stack(), (std::vector<int>{WindowType::Lobby, WindowType::Game})) << "the play button is unchanged";
}

TEST(HowToPlayWindow, PagesReadInRussian) {
    // The fixture sets the language before it creates the localization manager, so the window's
    // texts come up in Russian without a switch at run time.
    ScreenFixture s(WithRules(base_module::SystemLanguage::Russian));
    base_module::Storage::SetLicenseAgreementWasShown(true);
    s.Start();
    s.ClickAt(s.Find("Lobby/HowToPlayButton"));
    s.Frames(1);
    EXPECT_EQ(s.Find("HowToPlay/Panel/Title")->GetComponent<Text>()->text(), "Как играть");
    EXPECT_EQ(s.Find("HowToPlay/Panel/Pages/Content/Page3/Heading")->GetComponent<Text>()->text(), "Сердца и шипы");
}
