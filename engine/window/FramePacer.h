#pragma once
// FramePacer: holds the windowed loop to the target frame rate when vertical sync is
// off (with it on, presenting the frame already waits for the display).
//
//   FramePacer pacer;
//   while (running) { runtime.Step(); window.Present(); pacer.Wait(settings); }
//
// Deadlines advance by whole periods, so a steady 60 stays 60 on average; after a stall
// (a frame longer than a period) the pacer starts afresh instead of racing to catch up.
#include "engine/core/Application.h"

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// How long to sleep after a frame that ended at `now`; zero when no cap applies.
    Clock::duration NextDelay(const ApplicationSettings& settings, Clock::time_point now);
    /// Sleeps for NextDelay(settings, now).
    void Wait(const ApplicationSettings& settings);

private:
    Clock::time_point _deadline{};
    bool _running = false;
};

}  // namespace engine
