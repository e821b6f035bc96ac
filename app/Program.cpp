#include "app/Program.h"

#include "app/CrashCommands.h"
#include "app/CrashEvents.h"
#include "app/DataDirectory.h"
#include "app/DataDirectoryLock.h"
#include "app/EnvironmentAuthoring.h"
#include "app/HeadlessRunner.h"
#include "app/LevelValidator.h"
#include "app/MatchRunner.h"
#include "app/NavMeshBaking.h"
#include "app/Options.h"
#include "app/PrintAnalyticsOutbox.h"
#include "app/RunSetup.h"
#include "app/RunSignedGet.h"
#include "app/SettingsDump.h"
#include "app/WindowedRunner.h"
#include "base_module/localization/SystemLanguage.h"
#include "engine/core/Log.h"
#include "engine/crash/CrashHandler.h"
#include "engine/input/InputRecording.h"
#ifdef SHEEP_PHONE
#include "engine/window/SdlAppHints.h"
#include "engine/window/SdlLogSink.h"
#endif
#include "game/RegisterGameTypes.h"
#include "scenes/bencharena/BenchArenaScene.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>

namespace app {

namespace {

// The data directory, made when missing; null with its one-line error printed.
std::optional<std::filesystem::path> DataDirectory(const Options& options) {
    engine::Result<std::filesystem::path> dir = PrepareDataDirectory(options.dataDir);
    if (!dir) {
        std::fprintf(stderr, "sheep: %s\n", dir.error().c_str());
        return std::nullopt;
    }
    return std::move(*dir);
}

// The scene a run loads first from a file: a level's match starts in the match scene; a
// headless run builds the benchmark scene in code.
std::optional<std::string> FirstSceneFile(const Options& options, bool match) {
    if (match) return kMatchSceneName;
    if (options.headless && options.scene == scenes::kBenchArenaSceneName) return std::nullopt;
    return options.scene;
}

// The game plays: in the window, headless, or a level's match.
int RunGame(const Options& options) {
    // A level's match runs headless, unless a screenshot of it is asked for.
    const bool match = options.level && options.screenshot.empty();
    // What the options name is read before the data directory is made, so a run that
    // fails on it leaves no folder behind.
    const engine::Result<std::optional<engine::ReplayInput>> replay = RunSetup::ReadReplay(options);
    if (!replay) {
        std::fprintf(stderr, "sheep: %s\n", replay.error().c_str());
        return 2;
    }
    if (const std::optional<std::string> scene = FirstSceneFile(options, match);
        scene && !RunSetup::SceneFileExists(*scene))
        return 2;
    Options run = options;
    if (*replay) run.replayRead = &**replay;
    const std::optional<std::filesystem::path> dataDir = DataDirectory(options);
    if (!dataDir) return 2;
    // Held to the end of the process: the game's runs save progress and send events.
    const engine::Result<DataDirectoryLock> lock = DataDirectoryLock::Take(*dataDir);
    if (!lock) {
        std::fprintf(stderr, "sheep: %s\n", lock.error().c_str());
        return 2;
    }
    // The game plays from here on: what the last run left is queued, and this run's
    // crash, if any, leaves a report.
    QueueCrashEvents(*dataDir);
    engine::CrashHandler::Install({.folder = *dataDir, .version = SHEEP_VERSION});
    if (match) return RunMatch(run, *dataDir);
    return run.headless ? RunHeadless(run, *dataDir) : RunWindowed(run, *dataDir);
}

}  // namespace

int RunProgram(const std::vector<std::string>& args) try {
#ifdef SHEEP_PHONE
    engine::SetAppLifecycleHints();
    // A phone's stderr goes nowhere: its log is the system's.
    engine::Log::SetSink(engine::SdlLogSink);
#endif
    const engine::Result<Options> parsed = Parse(args);
    if (!parsed) {
        std::fprintf(stderr, "sheep: %s\n", parsed.error().c_str());
        return 2;
    }
    const Options& options = *parsed;
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    // Modes that read a crash report: no data directory of their own.
    if (!options.crashReport.empty()) return PrintCrashReport(options.crashReport, std::cout, std::cerr);
    game::RegisterGameTypes();
    if (!options.replayCrash.empty()) return ReplayCrash(options, std::cerr);
    // Modes that only read or print: no window, no display.
    if (options.settings || options.analyticsOutbox || !options.signedGet.empty()) {
        const std::optional<std::filesystem::path> dataDir = DataDirectory(options);
        if (!dataDir) return 2;
        if (options.settings) return DumpSettings(*dataDir, std::cout);
        if (options.analyticsOutbox) return PrintAnalyticsOutbox(*dataDir, std::cout, std::cerr);
        return RunSignedGet(options.signedGet, *dataDir, std::cout, std::cerr);
    }
    // Modes that write authored files or check them: they keep nothing in the data directory.
    if (!options.generateEnvironment.empty())
        return EnvironmentAuthoring::Generate(options.generateEnvironment, EnvironmentAuthoring::kDefaultSeed, {},
                                              std::cout, std::cerr);
    if (!options.bakeNavMesh.empty()) return BakeNavMesh(options.bakeNavMesh, {}, std::cout, std::cerr);
    if (!options.lang.empty())
        base_module::DeviceLanguage::SetProcessDefault(options.lang == "ru" ? base_module::SystemLanguage::Russian
                                                                            : base_module::SystemLanguage::English);
    if (options.validateLevels) return ValidateLevels(std::cout);
    return RunGame(options);
} catch (const std::exception& e) {
    std::fprintf(stderr, "sheep: %s\n", e.what());
    return 1;
}

}  // namespace app
