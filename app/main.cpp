// build/sheep: the game. Set up (options, data directory), run (headless or windowed),
// shut down. Logs go to stderr, results to stdout.
#include "app/DataDirectory.h"
#include "app/DataDirectoryLock.h"
#include "app/HeadlessRunner.h"
#include "app/LevelValidator.h"
#include "app/MatchRunner.h"
#include "app/NavMeshBaking.h"
#include "app/Options.h"
#include "app/PrintAnalyticsOutbox.h"
#include "app/RunSignedGet.h"
#include "app/SettingsDump.h"
#include "game/RegisterGameTypes.h"
#include "app/WindowedRunner.h"
#include "base_module/localization/SystemLanguage.h"
#include "app/EnvironmentAuthoring.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const engine::Result<app::Options> parsed = app::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::fprintf(stderr, "sheep: %s\n", parsed.error().c_str());
        return 2;
    }
    const app::Options& options = *parsed;
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    const engine::Result<std::filesystem::path> dataDir = app::PrepareDataDirectory(options.dataDir);
    if (!dataDir) {
        std::fprintf(stderr, "sheep: %s\n", dataDir.error().c_str());
        return 2;
    }
    // Modes that only read or print: no window, no display.
    if (options.settings) return app::DumpSettings(*dataDir, std::cout);
    if (options.analyticsOutbox) return app::PrintAnalyticsOutbox(*dataDir, std::cout, std::cerr);
    if (!options.signedGet.empty()) return app::RunSignedGet(options.signedGet, *dataDir, std::cout, std::cerr);
    game::RegisterGameTypes();
    if (!options.generateEnvironment.empty())
        return app::EnvironmentAuthoring::Generate(options.generateEnvironment,
                                                    app::EnvironmentAuthoring::kDefaultSeed, {}, std::cout, std::cerr);
    if (!options.bakeNavMesh.empty()) return app::BakeNavMesh(options.bakeNavMesh, {}, std::cout, std::cerr);
    if (!options.lang.empty())
        base_module::DeviceLanguage::SetProcessDefault(options.lang == "ru" ? base_module::SystemLanguage::Russian
                                                                            : base_module::SystemLanguage::English);
    try {
        if (options.validateLevels) return app::ValidateLevels(std::cout);
        // Held to the end of the process: the game's runs save progress and send events.
        const engine::Result<app::DataDirectoryLock> lock = app::DataDirectoryLock::Take(*dataDir);
        if (!lock) {
            std::fprintf(stderr, "sheep: %s\n", lock.error().c_str());
            return 2;
        }
        // A level's match runs headless, unless a screenshot of it is asked for.
        if (options.level && options.screenshot.empty()) return app::RunMatch(options, *dataDir);
        return options.headless ? app::RunHeadless(options, *dataDir) : app::RunWindowed(options, *dataDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sheep: %s\n", e.what());
        return 1;
    }
}
