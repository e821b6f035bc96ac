#pragma once
// BenchArenaRun: loads the benchmark scene, runs it flat out at the fixed step and
// prints its two result lines (stdout):
//
//   sim_ms=<wall ms from the start of frame 0 to the end of the last frame>
//   path_queries=<n> ball=(<x>,<y>,<z>) chaser_mean_dist=<m> chaser_mean_travel_m=<t>
//
//   return scenes::RunBenchArena(runtime, 3000);   // 0, or 2 when the scene fails to load
#include "engine/core/Result.h"
#include "scenes/bencharena/BenchArenaDriver.h"

#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}

namespace scenes {

struct BenchArenaRun {
    double loadMilliseconds = 0.0;  ///< wall time of the load, navmesh included
    double simMilliseconds = 0.0;   ///< wall time of the frames
    BenchArenaResult result;
};

/// Registers the scene (with `chasers` chasers) if none is loaded, loads it now and
/// steps `frames` frames; fails when it does not load.
engine::Result<BenchArenaRun> RunBenchArenaFrames(engine::Runtime& runtime, std::int64_t frames,
                                                  int chasers = BenchArenaLayout::kChaserCount);
/// The two lines, each ending in a newline.
std::string FormatBenchArenaLines(const BenchArenaRun& run);
/// Runs and prints; the exit code for the app.
int RunBenchArena(engine::Runtime& runtime, std::int64_t frames);

}  // namespace scenes
