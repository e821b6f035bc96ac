/*
 * Runs the game scene frame by frame and lets a test look at its windows and tap them. Input is
 * queued under the current frame number and takes effect in the next Step(), when the input system
 * polls the player. Window lookups go through WindowsManager::Current(), so they need the scene
 * loaded by the constructor and a runtime that is still alive.
 */
#include "tests/game/windows/GameRunFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/RegisterGameTypes.h"
#include "tests/game/windows/ScreenFixture.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace game::testing {

using namespace engine;

// Scripted events come first within a frame, and they are delivered whether or not the bot plays.
void Player::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
    scripted.Poll(frame, out);
    if (botPlays) bot.Poll(frame, out);
}

GameRun::GameRun(const std::filesystem::path& dataDir) {
    game::RegisterGameTypes();
    runtime = std::make_unique<Runtime>(RuntimeConfig{.assetRoot = engine::testing::AssetRoot(), .dataDir = dataDir});
    AssetDatabase::Of(*runtime);
    // The input system keeps a pointer to this member. In the struct, player is declared before
    // runtime and is therefore destroyed after it, which keeps the pointer valid; keep that order.
    InputSystem::Of(*runtime).SetSource(&player);
    InputSystem::Of(*runtime).state().screenSize = {720, 1280};
    const Result<> loaded = runtime->scenes().LoadSceneNow("GameScene");
    // EXPECT, since ASSERT cannot be used in a constructor: a failed load is reported, but the
    // test goes on.
    EXPECT_TRUE(loaded) << engine::testing::FailureText(loaded);
}

std::vector<int> GameRun::Stack() const {
    std::vector<int> ids;
    for (auto* w : base_module::WindowsManager::Current()->OpenWindows().Items()) ids.push_back(w->id);
    return ids;
}

std::string GameRun::Layers() const {
    std::string layers;
    for (auto* w : base_module::WindowsManager::Current()->OpenWindows().Items())
        layers += (layers.empty() ? "" : " ") + w->sceneObject().name() + (w->Active() ? "+" : "-");
    return layers;
}

base_module::Window* GameRun::Top() const { return base_module::WindowsManager::Current()->OpenWindows().Peek(); }

// The condition is tested before each step and once more after the last, so a limit of 0 still
// tests it and at most `limit` frames run.
bool GameRun::StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        runtime->Step();
    }
    return done();
}

void GameRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime->Step();
}

SceneObject* GameRun::Find(const std::string& path) const {
    return base_module::WindowsManager::Current()->sceneObject().Find(path);
}

void GameRun::Click(const SceneObject* object) {
    // On null this leaves only Click: the failure is recorded, no frame runs and the caller
    // continues.
    ASSERT_NE(object, nullptr);
    const glm::vec2 p = ScreenFixture::ScreenCentre(*object);
    player.scripted.PointerDown(Time::FrameCount(), p);
    runtime->Step();
    // The frame count is read again because the step has moved it on; the release belongs to a
    // later frame than the press.
    player.scripted.PointerUp(Time::FrameCount(), p);
    runtime->Step();
}

void GameRun::SkipStars() {
    // Without the object, or while it is hidden, no frame passes; otherwise the tap takes two.
    const SceneObject* skip = Find("Result/SkipReveal");
    if (skip && skip->activeInHierarchy()) Click(skip);
}

void GameRun::PressBack() {
    player.scripted.BackKey(Time::FrameCount());
    runtime->Step();
}

}  // namespace game::testing
