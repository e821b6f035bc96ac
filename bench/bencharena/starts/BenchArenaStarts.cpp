// sheep_bencharena_starts: runs the benchmark scene from many starts of the ball, each
// nudged along x by a multiple of 0.1 mm (0, +1, -1, +2, -2, ...), and prints a line a
// start and the medians. The scene is chaotic (a 0.1 mm nudge changes the chasers' mean
// travel by half), so a crowd setting or a change of code is judged on the spread of
// many starts, never on one run.
//
//   sheep_bencharena_starts --starts 200                       # today's settings
//   sheep_bencharena_starts --first 200 --starts 200           # the next 200 starts
//   sheep_bencharena_starts --starts 200 --avoidance low --range 6 --visibility off
//   valgrind --tool=callgrind --toggle-collect='engine::Runtime::Step()'
//       sheep_bencharena_starts --starts 9                     # instructions a frame
//
// Each start is a fresh runtime; the crowd options replace the chasers' authored
// NavAgent values before the first frame.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "scenes/bencharena/BenchArenaRun.h"
#include "scenes/bencharena/BenchArenaScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Start 1 is moved by +0.1 mm and start 2 by -0.1 mm. The default nine starts reach from -0.4 to
// +0.4 mm.
constexpr float kNudgeMetres = 1e-4f;

// The three crowd options stay empty unless given on the command line, and an empty one keeps the
// value authored in the scene.
struct Options {
    int first = 0;  // so that several processes can share a sweep
    int starts = 9;
    std::int64_t frames = scenes::BenchArenaLayout::kRunFrames;
    std::optional<engine::NavAvoidance> avoidance;
    std::optional<float> range;  // agent radii
    std::optional<bool> visibility;
};

// Matches the exact lower-case word. On false, out is left unwritten, so the caller must not read
// it.
bool ParseAvoidance(const std::string& word, engine::NavAvoidance& out) {
    static const std::pair<const char*, engine::NavAvoidance> kNames[] = {{"none", engine::NavAvoidance::None},
                                                                          {"low", engine::NavAvoidance::Low},
                                                                          {"medium", engine::NavAvoidance::Medium},
                                                                          {"good", engine::NavAvoidance::Good},
                                                                          {"high", engine::NavAvoidance::High}};
    for (const auto& [name, value] : kNames)
        if (word == name) {
            out = value;
            return true;
        }
    return false;
}

// Reads the command line as pairs of option and value, stopping at the first error. An option
// given twice keeps its last value.
engine::Result<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Checked before the name is, so an unknown option at the end of the line is also reported
        // as needing a value.
        if (i + 1 >= argc) return engine::Failure(fmt::format("{} needs a value", option));
        const std::string value = argv[++i];
        char* end = nullptr;
        if (option == "--first" || option == "--starts" || option == "--frames") {
            const long long n = std::strtoll(value.c_str(), &end, 10);
            // A sweep may begin at start 0, but it needs at least one start and one frame.
            // Quantile relies on there being a start.
            const long long least = option == "--first" ? 0 : 1;
            // A non-zero *end means text was left over, as in '12x'. The upper limit makes the
            // casts to int fit and keeps first + starts at 2000000000 or less, which an int still
            // holds. A number too big for strtoll comes back as the largest long long and is
            // refused here as well.
            if (value.empty() || *end || n < least || n > 1000000000)
                return engine::Failure(fmt::format("{} '{}': expected a whole number from {}", option, value, least));
            if (option == "--first") options.first = int(n);
            else if (option == "--starts")
                options.starts = int(n);
            else
                options.frames = n;
        } else if (option == "--range") {
            const float radii = std::strtof(value.c_str(), &end);
            // Written as a negated comparison so that NaN, for which every comparison is false, is
            // refused along with negative numbers.
            if (*end || !(radii >= 0.0f))
                return engine::Failure(fmt::format("--range '{}': expected agent radii, 0 or more", value));
            options.range = radii;
        } else if (option == "--avoidance") {
            engine::NavAvoidance avoidance;
            if (!ParseAvoidance(value, avoidance))
                return engine::Failure(
                    fmt::format("--avoidance '{}': expected none, low, medium, good or high", value));
            options.avoidance = avoidance;
        } else if (option == "--visibility") {
            if (value != "on" && value != "off")
                return engine::Failure(fmt::format("--visibility '{}': expected on or off", value));
            options.visibility = value == "on";
        } else {
            return engine::Failure(fmt::format(
                "unknown option '{}' (--first, --starts, --frames, --avoidance, --range, --visibility)", option));
        }
    }
    return options;
}

/// 0, +1, -1, +2, -2, ... steps of the nudge.
float NudgeOf(int start) { return kNudgeMetres * float(start % 2 ? (start + 1) / 2 : -(start / 2)); }

// Changes the agents in place, so it has to run after the scene is loaded and before its first
// frame. A reference that no longer resolves is skipped.
void ApplyCrowdOptions(const Options& options, scenes::BenchArenaDriver& driver) {
    for (const auto& ref : driver.chasers) {
        engine::NavAgent* agent = ref.Get();
        if (!agent) continue;
        if (options.avoidance) agent->avoidance = *options.avoidance;
        if (options.range) agent->collisionQueryRange = *options.range;
        if (options.visibility) agent->optimizeVisibility = *options.visibility;
    }
}

// Runs one start in a runtime of its own, so nothing carries over from the start before. The order
// matters: register the builder, load the scene, apply the crowd options, then run the frames.
engine::Result<scenes::BenchArenaRun> RunStart(const Options& options, float nudge) {
    engine::Runtime runtime;
    // The builder captures the runtime by reference, which holds because both live only as long as
    // this call.
    runtime.scenes().RegisterBuilder(
        scenes::kBenchArenaSceneName, [&runtime, nudge](engine::Scene& scene) -> engine::Result<> {
            scenes::BuildBenchArena(runtime, scene);
            engine::SceneObject* ball = scene.Find("Ball");
            if (!ball) return engine::Failure("the scene has no object 'Ball'");
            // The ball is moved inside the builder, so the nudge is part of the scene as loaded
            // and no frame has yet run from the plain start.
            ball->transform().SetPosition(scenes::BenchArenaLayout::BallStart() + glm::vec3(nudge, 0.0f, 0.0f));
            return {};
        });
    if (engine::Result<> loaded = runtime.scenes().LoadSceneNow(scenes::kBenchArenaSceneName); !loaded)
        return engine::Failure(loaded.error());
    scenes::BenchArenaDriver* driver = scenes::FindBenchArenaDriver(runtime);
    if (!driver) return engine::Failure("the scene has no BenchArenaDriver");
    ApplyCrowdOptions(options, *driver);
    return scenes::RunBenchArenaFrames(runtime, options.frames);
}

// The value at fraction q of the sorted list, interpolated between neighbours. It takes a copy, so
// sorting leaves the caller's order alone. The list must not be empty, or size() - 1 would wrap
// around.
double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    // With nine values, q = 0.05 gives 0.4: the lowest value plus 0.4 of the step to the next.
    // With 200 values, the median falls at 99.5, halfway between the two middle ones.
    const double at = q * double(values.size() - 1);
    const auto low = std::size_t(at);
    // At q = 1, or with a single value, low is already the last index, so high is held there too.
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

}  // namespace

// The try covers the whole body, so an exception also ends in a message and an exit code. The code
// is 2 for a bad command line, 1 for a start that failed or threw, and 0 when the sweep finishes.
int main(int argc, char** argv) try {
    const engine::Result<Options> parsed = ParseOptions(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "sheep_bencharena_starts: %s\n", parsed.error().c_str());
        return 2;
    }
    const Options& options = *parsed;
    // Keeps messages below a warning from mixing with the result lines.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    std::vector<double> distances, travels, frameMicroseconds;
    // Begins far above any real travel, so the first start replaces it.
    double leastTravel = 1e30;
    std::uint64_t emptyPaths = 0;
    for (int start = options.first; start < options.first + options.starts; ++start) {
        const float nudge = NudgeOf(start);
        const engine::Result<scenes::BenchArenaRun> ran = RunStart(options, nudge);
        if (!ran) {
            std::fprintf(stderr, "sheep_bencharena_starts: start %d: %s\n", start, ran.error().c_str());
            // One failed start ends the sweep without a summary, since medians over fewer starts
            // than asked for would mislead. Lines already printed stay.
            return 1;
        }
        const scenes::BenchArenaRun& run = *ran;
        const scenes::BenchArenaResult& r = run.result;
        std::printf(
            "start=%d nudge_mm=%+.1f path_queries=%llu empty_paths=%llu chaser_mean_dist=%.3f "
            "chaser_mean_travel_m=%.3f chaser_min_travel_m=%.3f sim_ms=%.3f\n",
            start, nudge * 1000.0f, static_cast<unsigned long long>(r.pathQueries),
            static_cast<unsigned long long>(r.emptyPaths), r.chaserMeanDistance, r.chaserMeanTravel, r.chaserMinTravel,
            run.simMilliseconds);
        distances.push_back(r.chaserMeanDistance);
        travels.push_back(r.chaserMeanTravel);
        // Milliseconds for the whole run become microseconds a frame: 60 ms over 3000 frames is
        // 20. The max avoids dividing by zero.
        frameMicroseconds.push_back(run.simMilliseconds * 1000.0 / double(std::max<std::int64_t>(1, r.frames)));
        leastTravel = std::min(leastTravel, double(r.chaserMinTravel));
        emptyPaths += r.emptyPaths;
    }
    // Distance, travel and frame time are summed up as medians, while least_chaser_travel_m and
    // empty_paths cover the whole sweep, so a single stuck chaser or failed path still shows.
    std::printf(
        "starts=%d chaser_mean_dist_median=%.3f p05=%.3f p95=%.3f chaser_mean_travel_median=%.1f "
        "least_chaser_travel_m=%.1f empty_paths=%llu frame_us_median=%.2f\n",
        options.starts, Quantile(distances, 0.5), Quantile(distances, 0.05), Quantile(distances, 0.95),
        Quantile(travels, 0.5), leastTravel, static_cast<unsigned long long>(emptyPaths),
        Quantile(frameMicroseconds, 0.5));
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "sheep_bencharena_starts: %s\n", e.what());
    return 1;
}
