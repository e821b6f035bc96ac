#include "app/MatchRunner.h"

#include "app/HeadlessExit.h"
#include "app/RunSetup.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/bot/Bot.h"
#include "game/data/LevelData.h"
#include "game/data/Levels.h"
#include "game/game/GameController.h"
#include "game/player/PlayerController.h"
#include "game/windows/GameScreenStart.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>

namespace app {

namespace {

// A match nobody finishes (a bot that finds no way in) ends here: 400 game seconds.
constexpr std::int64_t kFrameLimit = 20000;

// One match on a runtime of its own, its result line (and hash) printed; RunMatch's exit
// code. The process's last match ends it; another's runtime is torn down here, while the
// bot and the flags its events set are still there.
int PlayMatch(const Options& options, const std::filesystem::path& dataDir, bool last) {
    // Set up.
    auto setup = RunSetup::Open(options, dataDir, {.headless = true, .defaultSeed = kDefaultSeed});
    if (!setup) return 2;
    engine::Runtime& runtime = setup->runtime();
    game::Bot bot(setup->seed());
    setup->ConnectInput(&bot, nullptr);
    if (!setup->LoadScene(kMatchSceneName)) return 2;
    game::GameController* controller = runtime.scenes().FindComponent<game::GameController>();
    if (!controller) {
        std::fprintf(stderr, "sheep: GameScene has no GameController\n");
        return 2;
    }
    bot.Attach(*controller);
    bool finished = false;
    std::int32_t lives = 0;
    controller->onGameFinished.Subscribe([&](std::int32_t l) {
        if (!finished) lives = l;
        finished = true;
    });
    // Why the level plays nothing, once that is known: the run ends there, not at the frame limit.
    std::string nothing;
    if (!controller->levels || controller->levels->levelsData.empty()) nothing = "the level table holds no level";
    bool started = false, levelLoaded = false;
    controller->onGameStarted.Subscribe([&] { started = true; });
    auto& scenes = runtime.scenes();
    const auto loaded = scenes.onSceneLoaded.Subscribe([&](engine::Scene& scene) {
        if (scene.name() != "GameScene") levelLoaded = true;
    });
    const auto failed = scenes.onSceneLoadFailed.Subscribe([&](const std::string& name, const std::string& error) {
        if (nothing.empty()) nothing = fmt::format("scene '{}' does not load: {}", name, error);
    });
    const std::int64_t startFrame = runtime.time().frameCount;
    const double startTime = runtime.time().gameTime;
    // Straight to the game screen, so its events and analytics run as in play.
    if (nothing.empty()) game::GameScreenStart::Open(*controller);

    // Loop.
    const std::int64_t limit = setup->FrameLimit(kFrameLimit);
    while (!finished && nothing.empty() && runtime.time().frameCount < limit && !runtime.quitRequested()) {
        setup->Step();
        if (levelLoaded && !started && nothing.empty())
            nothing = fmt::format("scene '{}' loaded but no match began (the log says why)",
                                  game::GameController::LevelSceneName(controller->CurrentLevel().number));
    }
    // A match cut short by the frame limit reports the lives the sheep has now.
    if (!finished && controller->player) lives = controller->player->Lives();
    scenes.onSceneLoaded.Unsubscribe(loaded);
    scenes.onSceneLoadFailed.Unsubscribe(failed);

    // Shut down.
    if (!setup->SaveRecording()) return 2;
    if (!nothing.empty()) {
        std::fprintf(stderr, "sheep: level %d plays nothing: %s\n", *options.level, nothing.c_str());
        return 1;
    }
    std::printf(
        "%s\n",
        fmt::format(
            R"({{"level":{},"played":{},"won":{},"lives":{},"seconds":{:.2f},"frames":{},"seed":{},"finished":{}}})",
            *options.level, controller->CurrentLevel().number, finished && lives > 0, lives,
            runtime.time().gameTime - startTime, runtime.time().frameCount - startFrame, setup->seed(), finished)
            .c_str());
    setup->PrintStateHash();
    if (last) return ExitHeadlessRun(runtime, 0);
    std::fflush(stdout);  // a later match's crash loses none of the lines before it
    setup.reset();
    return 0;
}

}  // namespace

int RunMatch(const Options& options, const std::filesystem::path& dataDir) {
    if (!options.matches) return PlayMatch(options, dataDir, /*last=*/true);
    // Each match as `--seed S+k` alone from a fresh data directory: a runtime of its own
    // whose stores start empty and stay in memory.
    Options match = options;
    for (std::int32_t k = 0; k < *options.matches; ++k) {
        match.seed = options.seed + static_cast<std::uint32_t>(k);
        if (const int code = PlayMatch(match, {}, /*last=*/k + 1 == *options.matches)) return code;
    }
    return 0;
}

}  // namespace app
