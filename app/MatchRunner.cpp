#include "app/MatchRunner.h"

#include "engine/assets/AssetDatabase.h"
#include "app/GameScreenStart.h"
#include "app/ReplayFile.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "game/bot/Bot.h"
#include "game/game/GameController.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>

namespace app {

namespace {

// A match nobody finishes (a bot that finds no way in) ends here: 400 game seconds.
constexpr std::int64_t kFrameLimit = 20000;

}  // namespace

int RunMatch(const Options& options, const std::filesystem::path& dataDir) {
    // Set up.
    std::string error;
    bool replayFailed = false;
    std::optional<engine::ReplayInput> replay = LoadReplay(options, replayFailed);
    if (replayFailed) return 2;
    const std::uint32_t seed = options.seedGiven ? options.seed : kDefaultSeed;
    engine::Runtime runtime({.dataDir = dataDir, .seed = seed, .fixedFrameTime = 0.02f, .headless = true});
    engine::AssetDatabase::Of(runtime);
    game::Bot bot(seed);
    engine::InputSource* player = options.bot ? static_cast<engine::InputSource*>(&bot)
                                              : (replay ? static_cast<engine::InputSource*>(&*replay) : nullptr);
    engine::RecordingInput recorder(player);
    engine::InputSystem::Of(runtime).SetSource(options.record.empty() ? player : &recorder);

    StoreLevel(*options.level);
    // A scene that fails to load has already said why in one log line.
    if (!runtime.scenes().LoadSceneNow("GameScene", &error)) return 2;
    // The entry component seeded its fixed sequence while the scene loaded; --seed replaces it.
    if (options.seedGiven) engine::Random::InitState(seed);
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
    OpenGameScreen(*controller);

    // Loop.
    const std::int64_t limit = replay ? replay->frameCount() : options.frames.value_or(kFrameLimit);
    while (!finished && runtime.time().frameCount < limit && !runtime.quitRequested()) runtime.Step();

    // Shut down.
    if (!options.record.empty() && !recorder.Save(options.record, runtime.time().frameCount, error)) {
        std::fprintf(stderr, "sheep: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", fmt::format(R"({{"level":{},"played":{},"won":{},"lives":{},"seconds":{:.2f},"frames":{},"seed":{},"finished":{}}})",
                                    *options.level, controller->CurrentLevel().number, finished && lives > 0,
                                    lives, runtime.time().gameTime - startTime, runtime.time().frameCount - startFrame,
                                    seed, finished)
                            .c_str());
    if (options.stateHash) std::printf("%s\n", fmt::format("state_hash={:016x}", runtime.StateHash()).c_str());
    return 0;
}

}  // namespace app
