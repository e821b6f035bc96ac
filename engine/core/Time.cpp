/*
 * Reads and writes the current runtime's TimeState afresh on each call.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
TimeState& State() { return Runtime::Current().time(); }
}  // namespace

float Time::Scale() { return State().scale; }
// Negative scales are stored as 0: -0.5 becomes 0, 0.2 stays.
void Time::SetScale(float scale) { State().scale = scale < 0.0f ? 0.0f : scale; }
float Time::DeltaTime() {
    const TimeState& t = State();
    // 0.02 during a physics step, whatever the frame took.
    return t.inPhysicsStep ? TimeState::kFixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::GameTime() { return State().gameTime; }
double Time::UnscaledTime() { return State().unscaledTime; }
std::int64_t Time::FrameCount() { return State().frameCount; }

}  // namespace engine
