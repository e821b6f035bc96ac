// The game screen in the real "GameScene": what a pause does to an aim, what losing the
// window's focus does to a match, and which level is stored however the player leaves
// the result screen.
#include "app/PrintAnalyticsOutbox.h"
#include "base_module/storage/Storage.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/LevelData.h"
#include "game/game/GameController.h"
#include "game/player/PlayerController.h"
#include "game/tools/Joystick.h"
#include "game/user/UserData.h"
#include "game/windows/DamageFlash.h"
#include "game/windows/GameWindow.h"
#include "tests/game/windows/GameRunFixture.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace game;
using engine::Time;
using game::testing::GameRun;

namespace {

// A run past the licence, on `level`, its match started, the bot resting.
struct Match {
    // Declared before run, so the directory is removed only after the runtime using it is gone.
    engine::testing::TempDir data;
    std::unique_ptr<GameRun> run;
    GameController* controller = nullptr;
    PlayerController* sheep = nullptr;

    // Builds two runs on one directory. The first exists only to store the acceptance and the
    // level, which needs a live runtime. The second then starts as a returning player would, with
    // the lobby as its first screen, and goes on to the match through the play button.
    explicit Match(std::int32_t level = 1) {
        {
            GameRun first(data.path());
            base_module::Storage::SetLicenseAgreementWasShown(true);
            UserData::Current()->SetCurrentLevel(level);
        }
        run = std::make_unique<GameRun>(data.path());
        run->player.botPlays = false;
        run->Step();
        run->Click(run->Find("Lobby/PlayButton"));
        // The loading popup going away marks the match as ready. If it stays for 500 frames the
        // failure is recorded and the fields below are still filled in.
        EXPECT_TRUE(run->StepUntil([&] { return !run->Find("Game/LoadingPopup")->activeSelf(); }, 500));
        controller = run->runtime->scenes().FindComponent<GameController>(true);
        sheep = controller->player.Get();
    }
    // Both parts matter: a popup over a running clock would let the animals go on, and a stopped
    // clock without the popup would leave the player no way to continue.
    bool Paused() const { return run->Find("Game/PausePopup")->activeSelf() && Time::Scale() == 0.0f; }
    bool ArrowShown() const { return sheep->directionArrow->sceneObject().activeSelf(); }
};

constexpr glm::vec2 kAimFrom{360, 900};  // open arena, clear of the HUD and the popups
constexpr glm::vec2 kAimTo{480, 900};

}  // namespace

TEST(GameWindow, APauseEndsAnAimWithoutADash) {
    struct Case {
        const char* pause;
        std::function<void(Match&)> act;
    };
    // The first row raises the button's event directly, because the scripted pointer is already
    // holding the aim and Click would press and release that same pointer.
    const Case cases[] = {
        {"the pause button, tapped by a second finger",
         [](Match& m) { m.run->Find("Game/PauseButton")->GetComponent<engine::Button>()->onClick.Raise(); }},
        {"the back key", [](Match& m) { m.run->PressBack(); }},
        {"a focus loss",
         [](Match& m) {
             m.run->player.scripted.Focus(Time::FrameCount(), false);
             m.run->Step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause);
        Match m;
        auto& input = m.run->player.scripted;
        input.PointerDown(Time::FrameCount(), kAimFrom);
        m.run->Step();
        // A drag of 120 pixels to the right, which is enough to bring up the direction arrow.
        input.PointerMove(Time::FrameCount(), kAimTo);
        m.run->Step(3);
        ASSERT_TRUE(m.ArrowShown()) << "aiming";

        c.act(m);
        ASSERT_TRUE(m.Paused());
        EXPECT_FALSE(m.ArrowShown());
        input.PointerUp(Time::FrameCount(), kAimTo);  // the finger leaves during the pause
        m.run->Step();
        // Taken after the release but before continue, so a dash held back by the pause and let go
        // by continue would show as movement.
        const glm::vec3 before = m.sheep->transform().Position();
        m.run->Click(m.run->Find("Game/PausePopup/Panel/ContinueButton"));
        EXPECT_FALSE(m.Paused());
        EXPECT_EQ(Time::Scale(), 1.0f);
        // CanDamage() is watched in every frame, since a short dash could be over by the time the
        // position is compared.
        for (int i = 0; i < 20; ++i) {
            m.run->Step();
            EXPECT_FALSE(m.sheep->CanDamage()) << "a dash after continue, frame " << i;
        }
        EXPECT_FALSE(m.ArrowShown());
        EXPECT_LT(glm::distance(m.sheep->transform().Position(), before), 0.5f);
    }
}

TEST(GameWindow, LosingTheFocusPausesTheMatchUntilContinue) {
    Match m;
    // Game time before the focus goes, to compare with after the pause.
    const double gameTime = m.run->runtime->time().gameTime;
    m.run->player.scripted.Focus(Time::FrameCount(), false);
    m.run->Step();
    EXPECT_TRUE(m.Paused());
    m.run->player.scripted.Focus(Time::FrameCount(), true);
    m.run->Step(50);
    EXPECT_TRUE(m.Paused()) << "the player comes back to a paused game";
    // Fifty frames of 0.02 s would add a full second to a running game; the allowance of 0.05 s
    // covers no more than two such frames.
    EXPECT_LE(m.run->runtime->time().gameTime, gameTime + 0.05) << "no wolf bites on meanwhile";
    // On a paused match the back key works as continue.
    m.run->PressBack();
    EXPECT_FALSE(m.Paused());
}

TEST(GameWindow, AWonLevelIsKeptHoweverThePlayerLeavesTheResult) {
    struct Case {
        std::int32_t lives;
        const char* leave;  ///< a button of the result screen, or "back"
        std::int32_t stored;
    };
    // Level 3 is played in every row. Lives left mean a win and store 4; zero lives mean a loss
    // and keep 3, whichever way the player leaves.
    const Case cases[] = {
        {8, "back", 4},
        {8, "Result/WinContainer/NextButton", 4},
        {0, "back", 3},
        {0, "Result/LoseContainer/RetryButton", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.leave) + " after lives " + std::to_string(c.lives));
        Match m(3);
        // Ends the match by raising its event, so the outcome depends on the number of lives alone
        // and not on any play.
        m.controller->onGameFinished.Raise(c.lives);
        m.run->Step();
        EXPECT_EQ(UserData::Current()->CurrentLevel(), c.stored) << "stored at the result screen";
        if (std::string(c.leave) == "back") {
            m.run->PressBack();
        } else {
            // While stars are landing, a tap only makes them land at once, so they are skipped
            // before the button is clicked.
            m.run->SkipStars();
            m.run->Click(m.run->Find(c.leave));
        }
        EXPECT_EQ(UserData::Current()->CurrentLevel(), c.stored);
        // The run ends before its outbox is read from the directory. The controller and sheep
        // pointers in Match dangle from here on.
        m.run.reset();
        std::ostringstream outbox, errors;
        app::PrintAnalyticsOutbox(m.data.path(), outbox, errors);
        // After a win the stored level is already 4, yet the event must name 3, the level that was
        // played.
        EXPECT_NE(outbox.str().find("\"progress_level_passed_3\""), std::string::npos)
            << "the finish events carry the level just played: " << outbox.str();
    }
}

TEST(GameWindow, RetryAfterAWinPlaysTheSameLevelAgain) {
    Match m(3);
    m.controller->onGameFinished.Raise(10);
    m.run->Step();
    // The template keeps retry on the lose panel; the button works on either.
    m.run->Find("Result/LoseContainer")->SetActive(true);
    m.run->Find("Result/WinContainer")->SetActive(false);
    m.run->SkipStars();
    m.run->Click(m.run->Find("Result/LoseContainer/RetryButton"));
    // The win had moved the stored level on to 4; retry has to put it back to 3.
    EXPECT_EQ(UserData::Current()->CurrentLevel(), 3);
    ASSERT_TRUE(m.run->StepUntil([&] { return m.controller->CurrentLevel().number == 3; }, 500));
}

TEST(GameWindow, TheEndOfAMatchKeepsTheBestStarsAndCountsTheAnimalsLeft) {
    // With 6 lives left the record is two stars, with 10 it is three, and a loss records none.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{6, 2}, {10, 3}, {0, 0}};  // lives, best stars of level 3
    for (const auto& [lives, best] : cases) {
        Match m(3);
        m.controller->onGameFinished.Raise(lives);
        m.run->Step();
        EXPECT_EQ(UserData::Current()->BestStars(3), best) << lives;
        // The stars belong to the level just played, not to level 4, which a win stores as the
        // next one.
        EXPECT_EQ(UserData::Current()->BestStars(4), 0);
        if (lives > 0) continue;
        // The match had just begun: every animal of level 3 was still to beat.
        const engine::SceneObject* left = m.run->Find("Result/LoseContainer/AnimalsLeft");
        ASSERT_NE(left, nullptr);
        std::int32_t total = 0;
        // The controller still holds the level that was lost, so adding up the counts of its
        // spawns gives the number the label should show.
        for (const AnimalsSpawn& spawn : m.controller->CurrentLevel().animalSpawns) total += spawn.count;
        EXPECT_EQ(left->GetComponent<engine::Text>()->text(), "Animals left: " + std::to_string(total));
    }
}

TEST(GameWindow, APauseInTheLastFrameOfAMatchFreezesNothingAfterIt) {
    struct Case {
        const char* pause;
        std::function<void(GameWindow&)> act;
    };
    // The window's handlers are called directly rather than through input, which would need a
    // step. That way the pause and the end of the match fall between the same two frames.
    const Case cases[] = {
        {"the back key", [](GameWindow& w) { w.OnBackButtonPressed(); }},
        {"a focus loss", [](GameWindow& w) { w.OnFocusChanged(false); }},
        {"the pause button", [](GameWindow& w) { w.pauseButton->onClick.Raise(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause);
        Match m(3);
        auto* game = dynamic_cast<GameWindow*>(m.run->Top());
        // The cast gives null when another window is on top, so this also proves that the game
        // screen is the one being paused.
        ASSERT_NE(game, nullptr);
        c.act(*game);  // the same frame as the match's end
        m.controller->onGameFinished.Raise(8);
        m.run->Step();
        // A pause left behind by the finished match would keep the scale at 0 and freeze the
        // result screen.
        EXPECT_EQ(Time::Scale(), 1.0f) << "the result screen runs";
        m.run->SkipStars();
        m.run->Click(m.run->Find("Result/WinContainer/NextButton"));
        ASSERT_TRUE(m.run->StepUntil([&] { return !m.run->Find("Game/LoadingPopup")->activeSelf(); }, 500));
        EXPECT_EQ(Time::Scale(), 1.0f) << "the next match starts at normal time";
        EXPECT_FALSE(m.run->Find("Game/PausePopup")->activeSelf());
        const double gameTime = m.run->runtime->time().gameTime;
        m.run->Step(10);
        // Ten frames of 0.02 s add about 0.2 s, so passing 0.1 shows that the clock really runs
        // and not just that the scale reads 1.
        EXPECT_GT(m.run->runtime->time().gameTime, gameTime + 0.1);
    }
}

TEST(GameWindow, AWinUnderThePausePopupStaysPaused) {
    Match m;
    m.run->Find("Game/PauseButton")->GetComponent<engine::Button>()->onClick.Raise();
    m.run->Step();
    // Decided while the clock stands still; the popup must stay up and time must stay stopped
    // until the player continues.
    m.sheep->Win();
    m.run->Step();
    EXPECT_TRUE(m.Paused()) << "the victory waits behind the popup";
    m.run->Click(m.run->Find("Game/PausePopup/Panel/ContinueButton"));
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST(GameWindow, TheStickReadsNothingOnceTheMatchIsDecided) {
    struct Case {
        const char* outcome;
        std::function<void(PlayerController&)> decide;
    };
    // The losing row takes all remaining lives in a single hit, with no attacker given.
    const Case cases[] = {
        {"won", [](PlayerController& p) { p.Win(); }},
        {"lost", [](PlayerController& p) { p.TakeDamage(nullptr, p.Lives()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Match m;
        Joystick* stick = m.sheep->joystick.Get();
        ASSERT_NE(stick, nullptr);
        c.decide(*m.sheep);
        // The same gesture that brings up the arrow in the pause test, so nothing showing here is
        // due to the decided match.
        m.run->player.scripted.PointerDown(Time::FrameCount(), kAimFrom);
        m.run->Step();
        m.run->player.scripted.PointerMove(Time::FrameCount(), kAimTo);
        m.run->Step(3);
        EXPECT_FALSE(stick->Visible()) << "no ring for a sheep that cannot move";
        EXPECT_EQ(Time::Scale(), 1.0f) << "no slow motion of an aim";
        m.run->player.scripted.PointerUp(Time::FrameCount(), kAimTo);
        m.run->Step();
    }
}

TEST(GameWindow, HomeOnThePausePopupEndsTheMatchAndLeadsToTheLobby) {
    Match m(3);
    // A hundred frames are 2 s of play; without animals out, the checks after leaving would pass
    // for no reason.
    m.run->Step(100);  // the first animals are out
    ASSERT_FALSE(m.controller->Enemies().empty());
    m.run->Click(m.run->Find("Game/PauseButton"));
    ASSERT_TRUE(m.Paused());
    m.run->Click(m.run->Find("Game/PausePopup/Panel/HomeButton"));
    // The game screen is gone from the stack, not merely hidden, and the lobby is active again.
    EXPECT_EQ(m.run->Layers(), "Lobby+");
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(m.controller->AliveCount(), 0) << "the animals went back to the pool";
    EXPECT_FALSE(m.controller->IsSpawning());
    EXPECT_EQ(UserData::Current()->CurrentLevel(), 3);
    int finished = 0;
    // Subscribed only after home was tapped, so it counts late results alone; the 600 frames that
    // follow give 12 s for one to turn up.
    m.controller->onGameFinished.Subscribe([&](std::int32_t) { ++finished; });
    m.run->Step(600);
    EXPECT_EQ(finished, 0) << "no result comes later";
    m.run->Click(m.run->Find("Lobby/PlayButton"));
    EXPECT_TRUE(m.run->StepUntil([&] { return !m.run->Find("Game/LoadingPopup")->activeSelf(); }, 500));
    // The sheep found for the first match serves the next one as well, so leaving must not have
    // left it inactive.
    EXPECT_TRUE(m.sheep->Active()) << "the next match plays";
}

TEST(GameWindow, ALossOfLivesLightsTheScreenRimForAMoment) {
    Match m;
    const auto* flash = m.run->Find("Game/DamageFlash")->GetComponent<DamageFlash>();
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(m.run->Find("Game/DamageFlash/Glow")->activeSelf());
    m.sheep->TakeDamage(nullptr, 1);
    // The flash is read one frame after the hit, while it is still fading.
    m.run->Step();
    EXPECT_GT(flash->Alpha(), 0.0f);
    EXPECT_TRUE(m.run->Find("Game/DamageFlash/Glow")->activeSelf());
    m.run->Step(40);  // 0.8 s
    // Exactly 0 rather than nearly, and the glow object is switched off too, not just left
    // transparent.
    EXPECT_EQ(flash->Alpha(), 0.0f);
    EXPECT_FALSE(m.run->Find("Game/DamageFlash/Glow")->activeSelf());
    m.sheep->SetLives(10);  // a heart: no flash
    m.run->Step();
    EXPECT_EQ(flash->Alpha(), 0.0f);
}
