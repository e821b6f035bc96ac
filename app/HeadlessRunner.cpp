/*
 * Drives a run of the game without a window and reports how it went. RunHeadless opens the setup,
 * connects the input, loads the scene and steps until the frame limit or a quit request; then it
 * saves the recording, prints the end line and, after that, the state hash. The benchmark scene
 * leaves this path early with a loop of its own. Setup, scene and recording failures return 2
 * directly, while completed runs leave through ExitHeadlessRun.
 */
#include "app/HeadlessRunner.h"

#include "app/HeadlessExit.h"
#include "app/RunSetup.h"
#include "base_module/tools/FpsCounter.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/bot/ScreenBot.h"
#include "game/user/UserData.h"
#include "scenes/bencharena/BenchArenaRun.h"
#include "scenes/bencharena/BenchArenaScene.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace app {

namespace {

// How the run ended and where it stood, for scripts: one JSON line.
void PrintEndLine(engine::Runtime& runtime, bool replaying) {
    // A quit request outranks the end of a replay, so a replay that quits on its last frame is
    // reported by the quit. The input state tells the two quits apart: a request it does not carry
    // is put down to the back key.
    const char* endedBy = "frames";
    if (runtime.quitRequested())
        endedBy = engine::InputSystem::Of(runtime).state().quitRequested ? "window_closed" : "back_key";
    else if (replaying)
        endedBy = "replay";
    // Stays null, printed as "top_window":null, when there is no windows manager or no window is
    // open.
    nlohmann::ordered_json top = nullptr;
    if (const base_module::WindowsManager* windows = base_module::WindowsManager::Current())
        if (const base_module::Window* window = windows->OpenWindows().Peek()) top = window->sceneObject().name();
    const nlohmann::ordered_json line = {{"frames", runtime.time().frameCount},
                                         {"ended_by", endedBy},
                                         {"current_level", game::UserData::Current()->CurrentLevel()},
                                         {"top_window", top},
                                         {"paused", engine::Time::Scale() == 0.0f}};
    std::printf("%s\n", line.dump().c_str());
}

}  // namespace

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
    // The benchmark's return value becomes the exit code, and without --frames it gets 3000
    // frames. No recording is saved and no end line is printed on this path.
    if (options.scene == scenes::kBenchArenaSceneName)
        return ExitHeadlessRun(runtime, scenes::RunBenchArena(runtime, options.frames.value_or(3000)));
    if (!setup->LoadScene(options.scene)) return 2;

    // Loop.
    const std::int64_t frames = setup->FrameLimit(-1);
    // A negative limit means none, and then only a quit request ends the loop. With a limit of 600
    // the loop stops as soon as frameCount reaches 600.
    while (frames < 0 || runtime.time().frameCount < frames) {
        setup->Step();
        if (runtime.quitRequested()) break;
    }

    // Shut down.
    if (!setup->SaveRecording()) return 2;
    // Printed after the recording is saved, so a run whose recording could not be written gives no
    // end line.
    PrintEndLine(runtime, setup->replaying());
    setup->PrintStateHash();
    return ExitHeadlessRun(runtime, 0);
}

}  // namespace app
