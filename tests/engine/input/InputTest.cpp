/*
 * Drives the input system with scripted events and checks what a frame sees, what a recording
 * keeps and whether a replay repeats a run. A script gives events by frame number; a recorder
 * wraps it, passes the events on while polled and saves them to a text file, which a replay loads
 * and serves as a source in turn. The last test joins these: it runs a small scene live through
 * the recorder, then again from the saved file, and compares the state hashes.
 */
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using namespace engine::testing;

// One scripted event falls on each of frames 0 to 3, and each Frames(1) plays one of them. The
// edge flags hold for a single frame: down is seen in frame 0 and gone in frame 1, up is seen in
// frame 3 and gone in frame 4. Touch 1 is never lifted, so it is the one left at the end.
TEST(Input, PrimaryPointerEdgesAndSecondTouch) {
    TestRuntime rt;
    ScriptedInput script;
    engine::InputSystem::Of(rt.runtime()).SetSource(&script);
    // A reference to the live state, so the checks see the new values after each frame without
    // fetching it again.
    const InputState& in = engine::InputSystem::Of(rt.runtime()).state();
    script.PointerDown(0, {100, 200}, 0);
    script.PointerDown(1, {500, 600}, 1);  // a second finger does not take the pointer
    script.PointerMove(2, {150, 250}, 0);
    script.PointerUp(3, {150, 250}, 0);
    rt.Frames(1);
    EXPECT_TRUE(in.pointerWentDown && in.pointerIsDown);
    EXPECT_EQ(in.pointerPosition, glm::vec2(100, 200));
    rt.Frames(1);
    EXPECT_FALSE(in.pointerWentDown);
    EXPECT_EQ(in.touches.size(), 2u);
    EXPECT_EQ(in.pointerPosition, glm::vec2(100, 200));
    rt.Frames(1);
    EXPECT_EQ(in.pointerPosition, glm::vec2(150, 250));
    rt.Frames(1);
    EXPECT_TRUE(in.pointerWentUp);
    EXPECT_FALSE(in.pointerIsDown);
    rt.Frames(1);
    EXPECT_EQ(in.touches.size(), 1u);  // the ended touch is gone
    EXPECT_FALSE(in.pointerWentUp);
}

TEST(Input, RecordingReadsBackExactly) {
    TempDir dir;
    ScriptedInput script;
    // Neither number is exact in binary, so comparing for equality after loading shows that the
    // text keeps every bit of the float.
    script.PointerDown(2, {123.456f, 0.1f});
    script.Focus(4, false);
    RecordingInput recorder(&script);
    std::vector<InputEvent> sink;
    // The recorder learns of events only by being polled, so all six frames are run through before
    // saving.
    for (int frame = 0; frame < 6; ++frame) recorder.Poll(frame, sink);
    const engine::Result<> saved = recorder.Save(dir.path() / "a.rec", 6);
    ASSERT_TRUE(saved) << saved.error();
    auto replay = ReplayInput::Load(dir.path() / "a.rec");
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay->frameCount(), 6);
    std::vector<InputEvent> got;
    replay->Poll(1, got);
    EXPECT_TRUE(got.empty());
    // A poll hands over everything due up to its frame: frames 2 to 4 were skipped, so both events
    // arrive now, in order.
    replay->Poll(5, got);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].position, glm::vec2(123.456f, 0.1f));
    EXPECT_FALSE(got[1].focused);
}

TEST(Input, BrokenRecordingsNameFileAndLine) {
    TempDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"not a recording\n", ":1: not an input recording"},
        {"sheep-input 1\nframes x\n", ":2: expected \"frames N\""},
        {"sheep-input 1\nframes 3\n0 0 -1 1 2\n", ":3: expected"},
        {"sheep-input 1\nframes 3\n2 0 -1 1 2 1\n1 0 -1 1 2 1\n", ":4: frames must not decrease"},
        {"sheep-input 1\nframes 3\n0 42 -1 1 2 1\n", ":3: unknown event type"},
    };
    for (const auto& [text, message] : cases) {
        std::ofstream(dir.path() / "bad.rec") << text;
        const auto replay = ReplayInput::Load(dir.path() / "bad.rec");
        ASSERT_FALSE(replay);
        EXPECT_NE(replay.error().find(message), std::string::npos) << replay.error();
    }
    const auto missing = ReplayInput::Load(dir.path() / "missing.rec");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("missing.rec"), std::string::npos);
}

namespace {

// Walks toward the pointer while it is held, with a random wobble: the state depends on
// both the input stream and the random sequence.
class Follower : public ComponentOf<Follower> {
public:
    void OnUpdate() override {
        // Frames without a held pointer draw no random numbers, so even the timing of a press
        // changes the later sequence.
        if (!Input::PointerIsDown()) return;
        const glm::vec2 p = Input::PointerPosition() / 100.0f;
        const glm::vec3 goal{p.x, 0.0f, p.y};
        // Braces evaluate their elements left to right, so x always takes the first draw and z the
        // second; in a function call's arguments that order would be unspecified.
        const glm::vec3 wobble{Random::Range(-0.1f, 0.1f), 0.0f, Random::Range(-0.1f, 0.1f)};
        // Covers a tenth of the remaining way each frame. A pointer at (100, 900) gives the goal
        // (1, 0, 9), so a step from the origin is (0.1, 0, 0.9) plus the wobble.
        transform().SetPosition(transform().Position() + (goal - transform().Position()) * 0.1f + wobble);
    }
};

// Each call makes a new runtime with the same seed, so two runs can differ only through their
// input source.
std::uint64_t RunFollower(InputSource* source, int frames) {
    TestRuntime rt({.assetRoot = {}, .dataDir = {}, .seed = 42});
    rt.scene().CreateObject("follower").AddComponent<Follower>();
    engine::InputSystem::Of(rt.runtime()).SetSource(source);
    rt.Frames(frames);
    return rt.runtime().StateHash();
}

}  // namespace

TEST(Input, ReplayProducesTheSameStateHash) {
    TempDir dir;
    ScriptedInput script;
    script.PointerDown(3, {100, 900});
    script.PointerMove(20, {600, 200});
    script.PointerUp(40, {600, 200});
    script.PointerDown(50, {300, 300});
    RecordingInput recorder(&script);
    const std::uint64_t live = RunFollower(&recorder, 80);
    const engine::Result<> saved = recorder.Save(dir.path() / "match.rec", 80);
    ASSERT_TRUE(saved) << saved.error();

    auto replay = ReplayInput::Load(dir.path() / "match.rec");
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(RunFollower(&*replay, int(replay->frameCount())), live);
    // Without this check a follower that ignored its input would pass the comparison above.
    EXPECT_NE(RunFollower(nullptr, 80), live);  // the input mattered
}
