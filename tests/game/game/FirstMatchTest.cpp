// The first match of a fresh install waits for the player: until the first dash no
// animal attacks; a later match plays as authored.
#include "base_module/storage/Storage.h"
#include "game/bot/Bot.h"
#include "game/data/LevelData.h"
#include "game/enemies/Enemy.h"
#include "engine/input/InputSystem.h"
#include "game/game/GameController.h"
#include "game/player/PlayerController.h"
#include "tests/game/game/MatchFixture.h"

#include <gtest/gtest.h>

using namespace game;
using game::testing::MatchFixture;

namespace {

constexpr int kMinute = 3000;  // frames of 0.02 game seconds

}  // namespace

TEST(FirstMatch, AnIdleSheepKeepsItsLivesOnlyUntilTheTutorialIsDone) {
    struct Case {
        std::int32_t level;
        bool tutorialDone;
        bool keepsLives;
    };
    // Both levels run with the flag off and on, so a difference in lives comes from the tutorial
    // flag and not from the level.
    const Case cases[] = {{1, false, true}, {10, false, true}, {1, true, false}, {10, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.tutorialDone ? ", a later match" : ", the first match"));
        MatchFixture f(MatchFixture::Kind::Shipped);
        ASSERT_NE(f.controller, nullptr);
        base_module::Storage::SetTutorialDone(c.tutorialDone);
        f.Start(c.level);
        ASSERT_TRUE(f.FramesUntil([&] { return f.started > 0; }));
        const std::int32_t full = f.sheep->Lives();
        std::size_t released = 0;
        // The result is ignored on purpose: while the tutorial is open, running out the full 3000
        // frames, 60 game seconds, is the expected end. The highest count is kept for the checks
        // after the wait.
        f.FramesUntil(
            [&] {
                released = std::max(released, f.controller->Enemies().size());
                return f.finished > 0;
            },
            kMinute);
        if (c.keepsLives) {
            EXPECT_EQ(f.sheep->Lives(), full);
            EXPECT_EQ(f.finished, 0);
            EXPECT_GT(released, 0u) << "the animals stand in the arena";
            // An idle sheep clears no room for more animals, so the count may not pass what the
            // level allows at once.
            EXPECT_LE(static_cast<std::int32_t>(released), f.controller->CurrentLevel().maxAnimalsAtOnce)
                << "none released beyond the first wave";
        } else {
            EXPECT_EQ(f.finished, 1);
            EXPECT_LE(f.finishedLives, 0);
        }
    }
}

TEST(FirstMatch, TheFirstDashLetsTheAnimalsAttack) {
    MatchFixture f(MatchFixture::Kind::Shipped);
    ASSERT_NE(f.controller, nullptr);
    f.Start(1);
    ASSERT_TRUE(f.FramesUntil([&] { return f.started > 0; }));
    f.Frames(500);  // long enough for the first wave to reach the sheep
    // Nothing sets the tutorial flag in this test, so it relies on the fixture starting like a
    // fresh install. Full lives here prove that the later loss follows the dash.
    ASSERT_EQ(f.sheep->Lives(), 10);
    Bot bot(MatchFixture::kSeed);
    bot.Attach(*f.controller);
    engine::InputSystem::Of(f.runtime()).SetSource(&bot);
    // CanDamage() turning true serves as the sign that a dash is under way.
    ASSERT_TRUE(f.FramesUntil([&] { return f.sheep->CanDamage(); }, 500)) << "the bot dashes";
    // With the bot gone the sheep no longer defends itself, so the wait for a bite does not depend
    // on how well the bot plays.
    engine::InputSystem::Of(f.runtime()).SetSource(&f.input);  // idle again
    EXPECT_TRUE(f.FramesUntil([&] { return f.sheep->Lives() < 10; }, kMinute)) << "the animals bite from then on";
}
