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
#include "app/RunSignedGet.h"
#include "app/SettingsDump.h"
#include "app/WindowedRunner.h"
#include "base_module/localization/SystemLanguage.h"
#include "engine/core/Log.h"
#include "engine/crash/CrashHandler.h"
#ifdef SHEEP_PHONE
#include "engine/window/SdlAppHints.h"
#include "engine/window/SdlLogSink.h"
#endif
#include "game/RegisterGameTypes.h"

#include <cstdio>
#include <exception>
#include <iostream>

namespace app {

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
    const engine::Result<std::filesystem::path> dataDir = PrepareDataDirectory(options.dataDir);
    if (!dataDir) {
        std::fprintf(stderr, "sheep: %s\n", dataDir.error().c_str());
        return 2;
    }
    // Modes that only read or print: no window, no display.
    if (options.settings) return DumpSettings(*dataDir, std::cout);
    if (options.analyticsOutbox) return PrintAnalyticsOutbox(*dataDir, std::cout, std::cerr);
    if (!options.signedGet.empty()) return RunSignedGet(options.signedGet, *dataDir, std::cout, std::cerr);
    if (!options.generateEnvironment.empty())
        return EnvironmentAuthoring::Generate(options.generateEnvironment, EnvironmentAuthoring::kDefaultSeed, {},
                                              std::cout, std::cerr);
    if (!options.bakeNavMesh.empty()) return BakeNavMesh(options.bakeNavMesh, {}, std::cout, std::cerr);
    if (!options.lang.empty())
        base_module::DeviceLanguage::SetProcessDefault(options.lang == "ru" ? base_module::SystemLanguage::Russian
                                                                            : base_module::SystemLanguage::English);
    if (options.validateLevels) return ValidateLevels(std::cout);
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
    // A level's match runs headless, unless a screenshot of it is asked for.
    if (options.level && options.screenshot.empty()) return RunMatch(options, *dataDir);
    return options.headless ? RunHeadless(options, *dataDir) : RunWindowed(options, *dataDir);
} catch (const std::exception& e) {
    std::fprintf(stderr, "sheep: %s\n", e.what());
    return 1;
}

}  // namespace app
