#include "app/HeadlessRunner.h"

#include "engine/assets/AssetDatabase.h"
#include "app/ReplayFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "base_module/tools/FpsCounter.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "game/bot/ScreenBot.h"
#include "scenes/bencharena/BenchArenaRun.h"
#include "scenes/bencharena/BenchArenaScene.h"

#include <fmt/format.h>

#include <cstdio>

namespace app {

int RunHeadless(const Options& options, const std::filesystem::path& dataDir) {
    // Set up.
    std::string error;
    bool replayFailed = false;
    std::optional<engine::ReplayInput> replay = LoadReplay(options, replayFailed);
    if (replayFailed) return 2;
    engine::Runtime runtime({.dataDir = dataDir, .seed = options.seed, .fixedFrameTime = 0.02f, .headless = true});
    engine::AssetDatabase::Of(runtime);
    base_module::FpsCounter::SetDisplayEnabled(options.fps);
    // --bot: a whole run through the screens, clicking as a player would.
    game::ScreenBot bot(options.seed);
    engine::InputSource* player = options.bot ? static_cast<engine::InputSource*>(&bot)
                                              : (replay ? static_cast<engine::InputSource*>(&*replay) : nullptr);
    engine::RecordingInput recorder(player);
    engine::InputSystem::Of(runtime).SetSource(options.record.empty() ? player : &recorder);
    // The fixed benchmark scene runs its own loop and prints its own result lines.
    scenes::RegisterBenchArena(runtime);
    if (options.scene == scenes::kBenchArenaSceneName)
        return scenes::RunBenchArena(runtime, options.frames.value_or(3000));
    // A scene that fails to load has already said why in one log line.
    if (!runtime.scenes().LoadSceneNow(options.scene, &error)) return 2;
    // The entry component seeds the game's fixed sequence while the scene loads; --seed replaces it.
    if (options.seedGiven) engine::Random::InitState(options.seed);

    // Loop.
    const std::int64_t frames = replay ? replay->frameCount() : options.frames.value_or(-1);
    while (frames < 0 || runtime.time().frameCount < frames) {
        runtime.Step();
        if (runtime.quitRequested()) break;
    }

    // Shut down.
    if (!options.record.empty() && !recorder.Save(options.record, runtime.time().frameCount, error)) {
        std::fprintf(stderr, "sheep: %s\n", error.c_str());
        return 2;
    }
    if (options.stateHash) std::printf("%s\n", fmt::format("state_hash={:016x}", runtime.StateHash()).c_str());
    return 0;
}

}  // namespace app
