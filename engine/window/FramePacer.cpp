/*
 * Computes each frame's sleep from a running deadline instead of the last frame's length, so small
 * overruns are absorbed.
 */
#include "engine/window/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::Clock::duration FramePacer::NextDelay(const ApplicationSettings& settings, Clock::time_point now) {
    if (settings.vSyncCount > 0 || settings.targetFrameRate <= 0) {
        _running = false;
        return Clock::duration::zero();
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / settings.targetFrameRate));
    // With a 20 ms period and a deadline of 100, a frame ending at 105 sleeps 15 to reach 120; one
    // ending at 125 restarts and sleeps the full 20.
    if (!_running || now > _deadline + period) _deadline = now;
    _running = true;
    _deadline += period;
    return _deadline > now ? _deadline - now : Clock::duration::zero();
}

void FramePacer::Wait(const ApplicationSettings& settings) {
    const auto delay = NextDelay(settings, Clock::now());
    if (delay > Clock::duration::zero()) std::this_thread::sleep_for(delay);
}

}  // namespace engine
