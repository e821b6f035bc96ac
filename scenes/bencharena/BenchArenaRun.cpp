/*
 * Loads the benchmark scene when needed, steps the runtime without pausing between frames and
 * reports the outcome. RunBenchArena wraps RunBenchArenaFrames, turning its result into log
 * output, the printed lines and an exit code. Loading and stepping are timed apart, so the cost of
 * building the scene stays out of the frame time.
 */
#include "scenes/bencharena/BenchArenaRun.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "scenes/bencharena/BenchArenaScene.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

namespace scenes {

namespace {

// The steady clock never goes backwards, so a change of the system time cannot distort a
// measurement.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

engine::Result<BenchArenaRun> RunBenchArenaFrames(engine::Runtime& runtime, std::int64_t frames, int chasers) {
    BenchArenaRun run;
    // A scene that is already loaded is used as it stands: `chasers` is then ignored, the load
    // time stays 0 and the driver's tally carries on from its earlier frames.
    if (!runtime.scenes().GetScene(kBenchArenaSceneName)) {
        RegisterBenchArena(runtime, chasers);
        const auto loadStart = std::chrono::steady_clock::now();
        if (engine::Result<> loaded = runtime.scenes().LoadSceneNow(kBenchArenaSceneName); !loaded)
            return engine::Failure(loaded.error());
        run.loadMilliseconds = MillisecondsSince(loadStart);
    }
    BenchArenaDriver* driver = FindBenchArenaDriver(runtime);
    if (!driver) return engine::Failure("scene 'BenchArena' has no BenchArenaDriver");
    // The clock starts after the driver is found and is read before Result is called, so only the
    // steps are timed.
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < frames; ++i) runtime.Step();
    run.simMilliseconds = MillisecondsSince(start);
    run.result = driver->Result();
    return run;
}

std::string FormatBenchArenaLines(const BenchArenaRun& run) {
    const BenchArenaResult& r = run.result;
    return fmt::format(
        "sim_ms={:.3f}\npath_queries={} ball=({:.3f},{:.3f},{:.3f}) chaser_mean_dist={:.3f} "
        "chaser_mean_travel_m={:.3f}\n",
        run.simMilliseconds, r.pathQueries, r.ball.x, r.ball.y, r.ball.z, r.chaserMeanDistance, r.chaserMeanTravel);
}

int RunBenchArena(engine::Runtime& runtime, std::int64_t frames) {
    const engine::Result<BenchArenaRun> ran = RunBenchArenaFrames(runtime, frames);
    if (!ran) {
        engine::Log::Error(engine::LogTag::Scenes, "scene 'BenchArena' did not run: {}", ran.error());
        return 2;
    }
    const BenchArenaRun& run = *ran;
    // A run of no frames logs 0 us a frame instead of dividing by zero.
    engine::Log::Info(engine::LogTag::Scenes,
                      "BenchArena loaded in {:.2f} ms; {} frames in {:.1f} ms ({:.1f} us a frame)",
                      run.loadMilliseconds, run.result.frames, run.simMilliseconds,
                      run.result.frames ? run.simMilliseconds * 1000.0 / double(run.result.frames) : 0.0);
    std::fputs(FormatBenchArenaLines(run).c_str(), stdout);
    // Flushed at once so that a program reading the output through a pipe has both lines before
    // the app goes on.
    std::fflush(stdout);
    return 0;
}

}  // namespace scenes
