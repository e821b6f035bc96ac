#pragma once
// ArenaFixture: the test arena scene (walls, a spike wall, two hearts, the sheep and
// the touch stick) loaded in a fresh runtime, with scripted pointer input and a
// recording vibrator. Pointer helpers queue input for the frame about to run.
//
//   ArenaFixture f;
//   f.Start({0, 0, 7});                     // Initialize, one frame
//   f.Aim(kUp, 1.0f);                       // press, drag full up
//   f.Release();                            // the dash starts at the next physics step
#include "engine/core/Scene.h"
#include "engine/device/RecordingVibrationService.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestRuntime.h"

#include <glm/glm.hpp>

namespace game {
class Joystick;
class PlayerController;
}  // namespace game

namespace game::testing {

inline constexpr glm::vec2 kUp{0, 1};
inline constexpr glm::vec2 kRight{1, 0};
inline constexpr glm::vec2 kDown{0, -1};
inline constexpr glm::vec2 kLeft{-1, 0};

class ArenaFixture {
public:
    /// Where presses land, and the stick's full deflection (half the base's 240 units).
    static constexpr glm::vec2 kPress{360, 400};
    static constexpr float kStickRadius = 120.0f;

    ArenaFixture();

    engine::Runtime& runtime() { return rt.runtime(); }
    engine::SceneObject* Find(const char* path) const { return scene->Find(path); }

    /// Initializes the sheep at `position` and runs one frame.
    void Start(const glm::vec3& position);
    /// Presses (one frame), then drags `deflection` of the stick's radius along `direction` (one frame).
    void Aim(glm::vec2 direction, float deflection);
    /// Lifts the pointer where it is (one frame).
    void Release();
    void Frames(int count) { rt.Frames(count); }
    /// Runs frames until `done` holds or `limit` frames passed; false on the limit.
    template <class F>
    bool FramesUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            rt.Frames(1);
        }
        return done();
    }

    engine::testing::TestRuntime rt;
    engine::ScriptedInput input;
    engine::RecordingVibrationService* vibrator = nullptr;
    engine::Scene* scene = nullptr;
    PlayerController* sheep = nullptr;
    Joystick* joystick = nullptr;

private:
    glm::vec2 _pointer{0.0f};
};

}  // namespace game::testing
