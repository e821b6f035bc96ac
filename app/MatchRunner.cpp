#include "app/MatchRunner.h"

#include "app/RunSetup.h"
#include "engine/core/Runtime.h"
#include "game/bot/Bot.h"
#include "game/game/GameController.h"
#include "game/windows/GameScreenStart.h"

#include <fmt/format.h>

#include <cstdio>

namespace app {

namespace {

// A match nobody finishes (a bot that finds no way in) ends here: 400 game seconds.
constexpr std::int64_t kFrameLimit = 20000;

}  // namespace

int RunMatch(const Options& options, const std::filesystem::path& dataDir) {
    // Set up.
    auto setup = RunSetup::Open(options, dataDir, {.headless = true, .defaultSeed = kDefaultSeed});
    if (!setup) return 2;
    engine::Runtime& runtime = setup->runtime();
    game::Bot bot(setup->seed());
    setup->ConnectInput(&bot, nullptr);
    if (!setup->LoadScene("GameScene")) return 2;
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
    const std::int64_t startFrame = runtime.time().frameCount;
    const double startTime = runtime.time().gameTime;
    // Straight to the game screen, so its events and analytics run as in play.
    game::GameScreenStart::Open(*controller);

    // Loop.
    const std::int64_t limit = setup->FrameLimit(kFrameLimit);
    while (!finished && runtime.time().frameCount < limit && !runtime.quitRequested()) runtime.Step();

    // Shut down.
    if (!setup->SaveRecording()) return 2;
    std::printf("%s\n", fmt::format(R"({{"level":{},"played":{},"won":{},"lives":{},"seconds":{:.2f},"frames":{},"seed":{},"finished":{}}})",
                                    *options.level, controller->CurrentLevel().number, finished && lives > 0,
                                    lives, runtime.time().gameTime - startTime, runtime.time().frameCount - startFrame,
                                    setup->seed(), finished)
                            .c_str());
    setup->PrintStateHash();
    return 0;
}

}  // namespace app
