#pragma once
// Command-line options of build/sheep. Parse() never exits: a bad option comes back as
// an error message, which main prints as one line before leaving with code 2. Every
// option is one row of the table in Options.cpp (name, argument, help, where it is
// stored), which Parse() reads and HelpText() prints; README.md lists the same options.
#include "engine/core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct CrashReport;
class ReplayInput;
}  // namespace engine

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<std::int64_t> frames;  ///< stop after this many frames
    std::uint32_t seed = 0;
    bool seedGiven = false;               ///< --seed was on the command line
    bool validateLevels = false;          ///< check the level table and scenes, one line per problem, and exit
    std::optional<std::int32_t> level;    ///< play this level once (stored first) and print the result
    std::optional<std::int32_t> matches;  ///< with --level: this many matches in one process, seeds --seed on
    bool bot = false;                     ///< the bot plays: one match with --level, else a whole run
    std::string scene = "GameScene";
    std::string dataDir;  ///< empty: the user's data directory
    std::string record;
    std::string replay;
    bool stateHash = false;
    bool fps = false;                 ///< show the frames-per-second label
    bool settings = false;            ///< print the settings store and exit
    bool analyticsOutbox = false;     ///< print the queued analytics events and exit
    std::string signedGet;            ///< URL: run one signed GET and exit
    std::string generateEnvironment;  ///< scene name: write its decorations into its file and exit
    std::string bakeNavMesh;          ///< scene name: write its baked navmesh next to its file and exit
    std::string lang;                 ///< "ru" or "en": the language instead of the device's; empty: the device's
    std::string screenshot;           ///< windowed: PNG of the last frame (default 60 frames)
    int windowWidth = 720;            ///< windowed: points, before fitting to the screen
    int windowHeight = 1280;
    std::string crashReport;  ///< FILE: print the crash report, symbolised, and exit
    std::string replayCrash;  ///< FILE: play the crash report's recording headless and exit
    /// Not an option: the report a --replay-crash run plays (its input, seed and settings).
    const engine::CrashReport* crashReplay = nullptr;
    /// Not an option: the --replay file, read before the data directory is made (a run
    /// plays a copy); null: the run reads it.
    const engine::ReplayInput* replayRead = nullptr;
};

/// The options of argv; a bad option is a failure naming it.
engine::Result<Options> Parse(const std::vector<std::string>& args);

/// The --help text: every option, one line each.
std::string HelpText();

}  // namespace app
