#include "app/HeadlessRunner.h"

#include "app/RunSetup.h"
#include "base_module/tools/FpsCounter.h"
#include "engine/core/Runtime.h"
#include "game/bot/ScreenBot.h"
#include "scenes/bencharena/BenchArenaRun.h"
#include "scenes/bencharena/BenchArenaScene.h"

namespace app {

int RunHeadless(const Options& options, const std::filesystem::path& dataDir) {
    // Set up.
    auto setup = RunSetup::Open(options, dataDir, {.headless = true});
    if (!setup) return 2;
    engine::Runtime& runtime = setup->runtime();
    base_module::FpsCounter::SetDisplayEnabled(options.fps);
    // --bot: a whole run through the screens, clicking as a player would.
    game::ScreenBot bot(setup->seed());
    setup->ConnectInput(&bot, nullptr);
    // The fixed benchmark scene runs its own loop and prints its own result lines.
    scenes::RegisterBenchArena(runtime);
    if (options.scene == scenes::kBenchArenaSceneName)
        return scenes::RunBenchArena(runtime, options.frames.value_or(3000));
    if (!setup->LoadScene(options.scene)) return 2;

    // Loop.
    const std::int64_t frames = setup->FrameLimit(-1);
    while (frames < 0 || runtime.time().frameCount < frames) {
        runtime.Step();
        if (runtime.quitRequested()) break;
    }

    // Shut down.
    if (!setup->SaveRecording()) return 2;
    setup->PrintStateHash();
    return 0;
}

}  // namespace app
