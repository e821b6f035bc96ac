#pragma once
// CrashHandler: a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), std::terminate
// and a main thread that completes no frame for kStallSeconds while in the foreground each
// write one crash report (CrashReportFile) into the report folder, or to stderr when the
// folder takes no file. Everything the report needs is ready before a signal comes: the
// path, the build id, the module table, the log lines (LogHistory), the run's input
// (a ChunkedText) and its settings, so the handler only formats into static buffers and
// calls write(2). It runs once even if it faults itself, chains to the handler that was
// there before, and the process then dies with the same signal. A stall is reported and
// the process goes on.
//
//   CrashHandler::Install({.folder = dataDir, .version = "1.0.0"});   // on the main thread
//   CrashHandler::SetRun({.seed = 7, .options = "--level 3", .settings = lines, .recording = &text});
//   loop: runtime.Step(); CrashHandler::FrameCompleted(frames, [&] { return runtime.StateHash(); });
//
// Process-wide: one handler, installed once; a later Install only changes the folder.
#include "engine/core/ChunkedText.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// What a report tells of the run besides its frames.
struct CrashRun {
    std::uint32_t seed = 0;
    std::string options;                     ///< the options that shape the run, as a command line ("--level 3")
    std::string settings;                    ///< the settings store as the run began, one line a key
    const ChunkedText* recording = nullptr;  ///< the run's input; not owned
};

struct CrashHandlerConfig {
    std::filesystem::path folder;  ///< where reports go; empty: stderr only
    std::string version;           ///< the game's version, as the report names it
};

class CrashHandler {
public:
    static constexpr double kStallSeconds = 5.0;

    /// Call on the main thread: the thread whose frames the watchdog watches.
    static void Install(const CrashHandlerConfig& config);
    static bool installed();

    /// The run the next report tells of; its recording must outlive it or be replaced
    /// first (an empty CrashRun).
    static void SetRun(CrashRun run);
    /// Where the run is: the scene last loaded and the stored level. Allocates nothing.
    static void SetPlace(std::string_view scene, std::int32_t level);
    /// Hashing the whole state can cost more than a busy headless frame: a hash is due
    /// once kStateHashShare times as long as the last one took has passed, so hashing
    /// takes at most 1/kStateHashShare of the run's time (every frame of a paced window,
    /// one in tens of a headless run), and at the latest kStateHashFrames frames after the
    /// last. The report names the frame its hash is of.
    static constexpr int kStateHashShare = 50;
    static constexpr std::int64_t kStateHashFrames = 250;

    /// `frames` frames have completed (the watchdog's heartbeat); `stateHash()` gives the
    /// state they left, asked for when a hash is due.
    template <class StateHash>
    static void FrameCompleted(std::int64_t frames, StateHash&& stateHash) {
        if (!Beat(frames)) return;
        const auto start = std::chrono::steady_clock::now();
        SetStateHash(frames, stateHash());
        HashTook(std::chrono::steady_clock::now() - start);
    }
    static void SetStateHash(std::int64_t frames, std::uint64_t stateHash);
    /// In the background no frame is expected: the watchdog waits for the foreground.
    static void SetForeground(bool foreground);

private:
    /// True when a state hash is due.
    static bool Beat(std::int64_t frames);
    static void HashTook(std::chrono::steady_clock::duration took);
};

}  // namespace engine
