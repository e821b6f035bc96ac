/*
 * Drives GameController through Start and stepped frames, mostly on small hand-built levels, and
 * checks when a match begins, how it ends and how it gives way to the next. The fixture notes the
 * start and finish events, and the tests wait on those notes with a frame limit, since loading and
 * set-up take several frames. For built levels the order is level data, then scene, then Start.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/data/LevelData.h"
#include "game/enemies/Enemy.h"
#include "game/game/CameraRotator.h"
#include "game/game/GameController.h"
#include "game/player/PlayerController.h"
#include "tests/game/game/MatchFixture.h"

#include <gtest/gtest.h>

using namespace game;
using game::testing::MatchFixture;

namespace {

constexpr float kFrame = 0.02f;

// Without spawns the level has nothing to release, so it is won at the first tick; tests that need
// a quick match rely on this.
LevelData Level(std::int32_t number, std::int32_t atOnce, std::vector<AnimalsSpawn> spawns = {}) {
    return {number, atOnce, std::move(spawns)};
}

}  // namespace

TEST(GameController, ClearedLevelWinsAtTheFirstTickAndFinishesFourSecondsLater) {
    MatchFixture f(MatchFixture::Kind::Built);
    f.UseLevels({Level(1, 1)});
    f.BuildLevel(1);
    f.Start(1);
    ASSERT_TRUE(f.FramesUntil([&] { return f.started > 0; }));
    // The first tick runs at the end of the set-up frame: nothing alive, nothing left.
    EXPECT_TRUE(f.rotator->IsRotating());
    const double wonAt = engine::Time::GameTime();
    f.Frames(1);
    EXPECT_EQ(f.sheep->transform().Position(), glm::vec3(0, 0, -5));
    EXPECT_FALSE(f.sheep->CanMove());  // Win() stopped the sheep
    ASSERT_TRUE(f.FramesUntil([&] { return f.finished > 0; }, 400));
    // The finish is noticed in whole frames, so it may be off by one frame of 0.02 s plus
    // rounding.
    EXPECT_NEAR(f.finishedAt - wonAt, GameController::kWinDelay, kFrame + 1e-4);
    EXPECT_EQ(f.finishedLives, f.sheep->Lives());
    EXPECT_GT(f.finishedLives, 0);
    EXPECT_TRUE(f.rotator->IsRotating());
    // 300 frames are 6 s, longer than the win delay of 4 s, so a second finish from the same win
    // would show in the count.
    f.Frames(300);
    EXPECT_EQ(f.finished, 1);
    EXPECT_FALSE(f.controller->IsSpawning());
}

TEST(GameController, DeathFinishesOnceWhenItsAnimationEnds) {
    MatchFixture f(MatchFixture::Kind::Built);
    f.UseLevels({Level(1, 0, {{ObjectsType::Wolf, 5}})});  // releases nothing, never ends
    f.BuildLevel(1);
    f.Start(1);
    ASSERT_TRUE(f.FramesUntil([&] { return f.started > 0; }));
    // Damage equal to the lives left kills in one hit, with no attacker to pass.
    f.sheep->TakeDamage(nullptr, f.sheep->Lives());
    EXPECT_EQ(f.finished, 0);  // not before the death animation has run
    ASSERT_TRUE(f.FramesUntil([&] { return f.finished > 0; }, 600));
    EXPECT_LE(f.finishedLives, 0);
    f.Frames(300);
    EXPECT_EQ(f.finished, 1);
    EXPECT_TRUE(f.controller->IsSpawning());  // the routine goes on until the next start
}

TEST(GameController, SheepDyingBeforeTheWinningTickLosesOnceWhenItsDeathAnimationEnds) {
    MatchFixture f(MatchFixture::Kind::Built);  // no pool: the one fox counts as released and dead
    f.UseLevels({Level(1, 1, {{ObjectsType::Fox, 1}})});
    f.BuildLevel(1);
    engine::ScopedLogCapture log;
    f.Start(1);
    ASSERT_TRUE(f.FramesUntil([&] { return f.started > 0; }));
    f.Frames(1);  // the first tick has "released" the fox; the winning tick comes 0.3 s later
    // The next tick is 0.3 s away, about 15 frames, so the sheep dies while the level still counts
    // as undecided. That tick then finds no animals left and must not turn the loss into a win.
    f.sheep->TakeDamage(nullptr, f.sheep->Lives());
    const double diedAt = engine::Time::GameTime();
    ASSERT_TRUE(f.FramesUntil([&] { return f.finished > 0; }, 400));
    EXPECT_LE(f.finishedLives, 0);
    EXPECT_NEAR(f.finishedAt - diedAt, 1.0, 2 * kFrame) << "when the 1 s death animation ends";
    EXPECT_FALSE(f.rotator->IsRotating()) << "no victory camera for a lost match";
    f.Frames(300);
    EXPECT_EQ(f.finished, 1);
}

TEST(GameController, NextMatchUnloadsTheOldLevelBeforeLoadingTheNew) {
    MatchFixture f(MatchFixture::Kind::Built);
    f.UseLevels({Level(1, 1), Level(2, 1)});
    f.BuildLevel(1);
    f.BuildLevel(2);
    f.Start(1);
    ASSERT_TRUE(f.FramesUntil([&] { return f.finished > 0; }, 400));
    // Drops the events of the first match, so the list compared below holds just the switch
    // between levels.
    f.sceneEvents.clear();
    bool bothLoaded = false;
    // Checks at the moment of each load, since an overlap could be over by the time the wait
    // returns.
    f.runtime().scenes().onSceneLoaded.Subscribe([&](engine::Scene&) {
        bothLoaded |= f.runtime().scenes().GetScene("Level-1") && f.runtime().scenes().GetScene("Level-2");
    });
    f.Start(2);
    EXPECT_FALSE(f.controller->IsSpawning());  // cleared at once
    EXPECT_FALSE(f.rotator->IsRotating());     // and the victory camera reset
    ASSERT_TRUE(f.FramesUntil([&] { return f.started == 2; }, 20));
    EXPECT_EQ(f.sceneEvents, (std::vector<std::string>{"unloaded Level-1", "loaded Level-2"}));
    EXPECT_FALSE(bothLoaded);
    EXPECT_EQ(f.controller->CurrentLevel().number, 2);
}

TEST(GameController, ClearingALevelHandsBackOnlyTheEnemiesStillOut) {
    MatchFixture f(MatchFixture::Kind::Shipped);
    f.Start(1);
    ASSERT_TRUE(f.FramesUntil([&] { return !f.controller->Enemies().empty(); }, 600));
    Enemy* first = f.controller->Enemies().front().Get();
    ASSERT_TRUE(first);
    first->Deactivate();  // as its removal does 3 s after its death
    // Capturing starts after the enemy has gone back, so a pool warning can come only from the
    // restart handing it back a second time.
    engine::ScopedLogCapture log;
    f.Start(1);
    EXPECT_FALSE(log.Contains("pool", engine::LogLevel::Warning));
    EXPECT_TRUE(f.controller->Enemies().empty());
}

TEST(GameController, UnknownStoredLevelPlaysARandomOneUnderItsOwnNumber) {
    MatchFixture f(MatchFixture::Kind::Built);
    f.UseLevels({Level(1, 1), Level(2, 1), Level(3, 1)});
    for (int n = 1; n <= 3; ++n) f.BuildLevel(n);
    // A copy of the generator, taken before Start, predicts the draw without using it up. With
    // three levels the index 0 to 2 becomes the number 1 to 3, so a draw of 1 means Level-2.
    engine::RandomGenerator expected = f.runtime().random();
    const int drawn = expected.Range(0, 3) + 1;
    f.Start(12);
    ASSERT_TRUE(f.FramesUntil([&] { return f.started > 0; }));
    EXPECT_EQ(f.controller->CurrentLevel().number, drawn);
    EXPECT_NE(f.runtime().scenes().GetScene("Level-" + std::to_string(drawn)), nullptr);
}

TEST(GameController, LevelThatFailsToLoadIsLoggedAndTheNextStartStillWorks) {
    MatchFixture f(MatchFixture::Kind::Built);
    f.UseLevels({Level(1, 1), Level(5, 1)});
    f.BuildLevel(1);
    // The builder reports failure instead of filling the scene, which stands in for a level file
    // that cannot be read.
    f.runtime().scenes().RegisterBuilder("Level-5", [](engine::Scene&) -> engine::Result<> {
        return engine::Failure("scenes/Level-5.json: broken JSON at byte 3");
    });
    engine::ScopedLogCapture log;
    f.Start(5);
    f.Frames(30);
    EXPECT_TRUE(log.Contains("Level-5", engine::LogLevel::Error));
    EXPECT_EQ(f.started, 0);
    // Nothing was loaded, so the next start loads directly instead of waiting for an unload.
    f.Start(1);
    ASSERT_TRUE(f.FramesUntil([&] { return f.started == 1; }, 20));
    EXPECT_EQ(f.controller->CurrentLevel().number, 1);
}

TEST(GameController, BrokenSetUpsNeverBeginTheMatch) {
    struct Case {
        const char* name;
        LevelData level;
        bool spawnMarkers;
    };
    const Case cases[] = {
        {"no spawn markers", Level(1, 1, {{ObjectsType::Wolf, 1}}), false},
        {"a kind named twice", Level(1, 1, {{ObjectsType::Wolf, 1}, {ObjectsType::Wolf, 2}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture f(MatchFixture::Kind::Built);
        f.UseLevels({c.level});
        f.BuildLevel(1, c.spawnMarkers ? std::vector<glm::vec3>{{6, 0, 6}} : std::vector<glm::vec3>{});
        engine::ScopedLogCapture log;
        f.Start(1);
        // 60 frames are 1.2 s, three times the 20 frames other tests allow for a start, so a late
        // start would be seen.
        f.Frames(60);
        EXPECT_EQ(f.started, 0);
        EXPECT_FALSE(f.controller->IsSpawning());
        EXPECT_FALSE(log.Lines().empty());
    }
}

TEST(GameController, KindWithoutAPoolIsLoggedCountedAsDeadAndTheLevelEnds) {
    MatchFixture f(MatchFixture::Kind::Built);  // a pool without pools
    // Three foxes at two a time: the third gets its turn only because the failed ones count as
    // dead and free their places.
    f.UseLevels({Level(1, 2, {{ObjectsType::Fox, 3}})});
    f.BuildLevel(1);
    engine::ScopedLogCapture log;
    f.Start(1);
    ASSERT_TRUE(f.FramesUntil([&] { return f.finished > 0; }, 600));
    EXPECT_EQ(f.controller->PendingCount(ObjectsType::Fox), 0);
    EXPECT_TRUE(f.controller->Enemies().empty());
    int errors = 0;
    // The comparison adds 1 for a matching line and 0 otherwise, so three failed releases must
    // give exactly 3.
    for (const auto& line : log.Lines()) errors += line.text.find("no Fox") != std::string::npos;
    EXPECT_EQ(errors, 3);
    EXPECT_GT(f.finishedLives, 0);
}

TEST(GameController, PlayerMarkerMissingStartsTheSheepAtTheOrigin) {
    MatchFixture f(MatchFixture::Kind::Built);
    f.UseLevels({Level(1, 1)});
    // The last argument leaves out the player marker, while the spawn marker stays so that set-up
    // can still finish.
    f.BuildLevel(1, {{6, 0, 6}}, false);
    f.Start(1);
    ASSERT_TRUE(f.FramesUntil([&] { return f.started > 0; }));
    f.Frames(1);
    EXPECT_EQ(f.sheep->transform().Position(), glm::vec3(0, 0, 0));
}
