#pragma once
// RunSetup: what every runner of build/sheep wires the same way. Open() reads the
// --replay file and makes the runtime (data dir, seed, clock) with its asset database;
// the runner then connects its input, loads its first scene, runs its own loop, and ends:
//
//   auto setup = RunSetup::Open(options, dataDir, {.headless = true});   // null: exit 2
//   setup->ConnectInput(&bot, nullptr);          // --bot, else --replay, else the player
//   if (!setup->LoadScene("GameScene")) return 2;
//   while (frameCount < setup->FrameLimit(-1)) setup->Step();
//   if (!setup->SaveRecording()) return 2;
//   setup->PrintStateHash();
#include "app/Options.h"
#include "engine/core/RuntimeConfig.h"
#include "engine/input/InputRecording.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

/// How a runner's runtime keeps time and where it shows.
struct RunMode {
    bool headless = true;
    bool realClock = false;         ///< the real frame time instead of the fixed step
    std::uint32_t defaultSeed = 0;  ///< the engine's seed when --seed is not given
};

class RunSetup {
public:
    /// Game seconds of one frame on the fixed step (headless runs, replays, the bot).
    static constexpr float kFixedFrameTime = 0.02f;

    /// A runtime whose scene files load through its asset database (reading a folder,
    /// or the app's package in a phone build) and whose stores are saved when the app
    /// loses the focus, for every runtime of the program that reads authored files.
    static std::unique_ptr<engine::Runtime> MakeRuntime(const engine::RuntimeConfig& config);

    /// Saves the settings store's unsaved values and gives the analytics outbox its file
    /// again if it was waiting for it (events kept in memory move in).
    static void FlushStores(engine::Runtime& runtime);

    /// What a program built on the app adds to every runtime MakeRuntime makes, once made
    /// (the crash tests' fault at a chosen frame). Null: nothing.
    static void ExtendRuntimes(std::function<void(engine::Runtime&)> extend);

    /// The input the run replays: the crash report's recording, else the --replay file,
    /// else none. A failure is the one-line error naming the file.
    static engine::Result<std::optional<engine::ReplayInput>> ReadReplay(const Options& options);
    /// Whether scene `name` has its file under the asset root, as the runtimes MakeRuntime
    /// makes read it; when not, logs the line its load would and returns false.
    static bool SceneFileExists(const std::string& name);

    /// Null when the replay (options.replayRead, else as ReadReplay reads it) cannot be
    /// read; its one-line error is already printed. A crash report's run starts from its
    /// settings.
    static std::unique_ptr<RunSetup> Open(const Options& options, const std::filesystem::path& dataDir, RunMode mode);
    ~RunSetup();

    engine::Runtime& runtime() { return *_runtime; }
    /// --seed, else the mode's default.
    std::uint32_t seed() const { return _seed; }
    bool replaying() const { return _replay.has_value(); }

    /// The input source: `bot` with --bot, else the replay, else `player` (null: none);
    /// always behind the recorder, which keeps the run's input for --record and for a
    /// crash report. The sources must outlive the runtime's frames.
    void ConnectInput(engine::InputSource* bot, engine::InputSource* player);
    /// Stores --level, loads `scene`, then lets --seed replace the fixed sequence the
    /// entry component seeded while it loaded. False when the scene fails to load (its
    /// log line says why).
    bool LoadScene(const std::string& scene);
    /// One frame: as long as the replayed run's frame took when it ran on the real clock,
    /// else the mode's. A run on the real clock records how long each frame took, so its
    /// replay (and its crash report's) steps the same. Then the crash report learns the
    /// frame count, where the run is, and (when due) the state hash.
    void Step();
    /// Frames to run: the replay's count, else --frames, else `fallback` (-1: no end).
    std::int64_t FrameLimit(std::int64_t fallback) const;
    /// With --record writes the recording; false with its one-line error printed.
    bool SaveRecording();
    /// With --state-hash prints "state_hash=<hex>" on stdout: of the state now, or in a
    /// crash report's replay of the frame the report's hash is of.
    void PrintStateHash();

private:
    RunSetup(const Options& options, std::optional<engine::ReplayInput> replay, std::uint32_t seed);
    void FrameDone(bool hashNow);

    const Options& _options;
    std::optional<engine::ReplayInput> _replay;
    std::uint32_t _seed;
    bool _realClock = false;
    std::unique_ptr<engine::Runtime> _runtime;
    std::optional<engine::RecordingInput> _recorder;
    std::string _startSettings;                  ///< the store as the run began, for a crash report
    std::optional<std::uint64_t> _replayedHash;  ///< at the crash report's hashed frame
};

}  // namespace app
