/*
 * Loads the arena with scripted input and a recording vibrator, then turns aiming gestures into
 * pointer events with a frame run after each. A failed load leaves the scene, sheep and stick
 * pointers null.
 */
#include "tests/game/player/ArenaFixture.h"

#include "engine/core/Time.h"
#include "engine/device/Vibration.h"
#include "engine/input/InputSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/player/PlayerController.h"
#include "game/tools/Joystick.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {

ArenaFixture::ArenaFixture() {
    game::RegisterGameTypes();
    vibrator = &engine::Vibration::Of(rt.runtime()).Install<engine::RecordingVibrationService>();
    engine::InputSystem::Of(rt.runtime()).SetSource(&input);
    if (const engine::Result<> loaded = rt.scenes().LoadSceneNow("PlayerArena"); !loaded)
        ADD_FAILURE() << loaded.error();
    scene = rt.scenes().GetScene("PlayerArena");
    if (!scene) return;
    if (engine::SceneObject* o = scene->Find("Sheep")) sheep = o->GetComponent<PlayerController>();
    if (engine::SceneObject* o = scene->Find("Hud/Joystick")) joystick = o->GetComponent<Joystick>();
    if (!sheep || !joystick) ADD_FAILURE() << "the arena has no sheep or no joystick";
}

void ArenaFixture::Start(const glm::vec3& position) {
    sheep->Initialize(position);
    rt.Frames(1);
}

void ArenaFixture::Aim(glm::vec2 direction, float deflection) {
    _pointer = kPress;
    input.PointerDown(engine::Time::FrameCount(), _pointer);
    rt.Frames(1);
    // A full drag to the right goes from (360, 400) to (480, 400), and half a drag to (420, 400).
    _pointer = kPress + direction * deflection * kStickRadius;
    input.PointerMove(engine::Time::FrameCount(), _pointer);
    rt.Frames(1);
}

void ArenaFixture::Release() {
    // Uses the position Aim last stored; a move queued directly on `input` does not update it.
    input.PointerUp(engine::Time::FrameCount(), _pointer);
    rt.Frames(1);
}

}  // namespace game::testing
