#pragma once
// Time: the current runtime's clocks, read through static accessors.
//
//   transform.Translate(velocity * Time::DeltaTime());   // scaled game seconds
//   Time::SetScale(0.2f);                                 // slow motion
//
// Inside a physics-step moment DeltaTime() is the fixed step.
#include <cstdint>

namespace engine {

struct TimeState {
    float scale = 1.0f;
    float deltaTime = 0.0f;          ///< scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  ///< real (or fixed headless) seconds of this frame
    double gameTime = 0.0;           ///< scaled seconds since the runtime started
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;
    static constexpr float kFixedDeltaTime = 0.02f;    ///< game seconds per physics step
    static constexpr float kMaximumDeltaTime = 0.25f;  ///< a longer frame is clamped
};

class Time {
public:
    static float Scale();
    static void SetScale(float scale);
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return TimeState::kFixedDeltaTime; }
    static double GameTime();
    static double UnscaledTime();
    static std::int64_t FrameCount();
};

}  // namespace engine
