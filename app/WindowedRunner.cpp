#include "app/WindowedRunner.h"

#include "engine/assets/AssetDatabase.h"
#include "app/GameScreenStart.h"
#include "app/ReplayFile.h"
#include "base_module/tools/FpsCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputRecording.h"
#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/window/FramePacer.h"
#include "engine/render/gles/GlesRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/SdlInputSource.h"
#include "engine/window/SdlWindow.h"
#include "game/game/GameController.h"
#include "game/bot/ScreenBot.h"

#include <fmt/format.h>

#include <cstdio>

namespace app {

namespace {

constexpr std::int64_t kScreenshotFrames = 60;
// While in the background the loop sleeps on SDL's queue, waking this often (ms).
constexpr int kBackgroundWaitMs = 250;

int NoWindow(const std::string& why) {
    std::fprintf(stderr, "sheep: cannot open a window: %s; run with --headless to play without one\n", why.c_str());
    return 2;
}

}  // namespace

int RunWindowed(const Options& options, const std::filesystem::path& dataDir) {
    // Set up. The window comes first: without a display nothing else starts, and the
    // store is never touched.
    std::string error;
    auto window = engine::SdlWindow::Open({}, error);
    if (!window) return NoWindow(error);
    engine::GlesRenderBackend gles;
    if (!gles.Initialize(error)) return NoWindow(error);

    bool replayFailed = false;
    std::optional<engine::ReplayInput> replay = LoadReplay(options, replayFailed);
    if (replayFailed) return 2;
    const bool screenshot = !options.screenshot.empty();
    // Screenshots, replays and the bot step at the headless frame time, so they show the
    // same match a headless run of that many frames plays.
    const float frameTime = screenshot || replay || options.bot ? 0.02f : 0.0f;
    engine::Runtime runtime({.dataDir = dataDir, .seed = options.seed, .fixedFrameTime = frameTime, .headless = false});
    engine::AssetDatabase::Of(runtime);
    base_module::FpsCounter::SetDisplayEnabled(options.fps);
    engine::SdlInputSource windowInput(window->handle());
    // --bot: the screen bot clicks through the run in the window as a player would.
    game::ScreenBot bot(options.seed);
    engine::InputSource* player = options.bot ? static_cast<engine::InputSource*>(&bot) : &windowInput;
    engine::RecordingInput recorder(player);
    engine::InputSource* source = player;
    if (replay) source = &*replay;
    else if (!options.record.empty()) source = &recorder;
    engine::InputSystem::Of(runtime).SetSource(source);
    engine::SceneRenderer renderer(runtime, gles);
    auto& settings = runtime.Service<engine::ApplicationSettings>();
    if (options.level) StoreLevel(*options.level);
    if (!runtime.scenes().LoadSceneNow(options.scene, &error)) return 2;
    // --level: straight to that level's game screen, past the licence and the lobby.
    if (options.level)
        if (auto* controller = runtime.scenes().FindComponent<game::GameController>()) OpenGameScreen(*controller);
    // The entry component seeds the game's fixed sequence while the scene loads; --seed replaces it.
    if (options.seedGiven) engine::Random::InitState(options.seed);

    // Loop: input, frame, present, pace.
    const std::int64_t frames =
        screenshot ? options.frames.value_or(kScreenshotFrames) : replay ? replay->frameCount() : options.frames.value_or(-1);
    engine::FramePacer pacer;
    std::vector<std::uint8_t> pixels;
    glm::ivec2 pixelSize{0};
    bool presented = false;
    while (frames < 0 || runtime.time().frameCount < frames) {
        windowInput.Pump();
        if (replay || options.bot) {
            // Recorded or bot input plays; the window only listens for its close button.
            if (windowInput.quitRequested()) break;
            windowInput.DiscardPending();
        } else if (windowInput.inBackground() && !windowInput.HasPending() && !screenshot) {
            // Phones stop the loop in the background; so do we, until the window is back.
            windowInput.WaitForEvent(kBackgroundWaitMs);
            continue;
        }
        window->SetSwapInterval(screenshot ? 0 : settings.vSyncCount);
        renderer.SetTargetSize(window->DrawableSize());
        // Bot and replayed input carry no resize of this window: the layout follows the
        // window itself.
        if (replay || options.bot) engine::InputSystem::Of(runtime).state().screenSize = glm::vec2(window->DrawableSize());
        runtime.Step();
        const bool last = frames >= 0 && runtime.time().frameCount >= frames;
        if (screenshot && last) gles.ReadPixels(pixels, pixelSize);
        window->Present();
        if (!presented) {
            presented = true;
            engine::Log::Info("window", "first frame presented");
        }
        if (runtime.quitRequested() || last) break;  // the last frame waits for nothing
        if (!screenshot) pacer.Wait(settings);
    }

    // Shut down (the runtime saves the store as it ends).
    int code = 0;
    if (screenshot) {
        if (pixels.empty()) gles.ReadPixels(pixels, pixelSize);  // quit early or --frames 0: the frame on screen
        if (!engine::WritePng(options.screenshot, pixels, pixelSize, error)) {
            std::fprintf(stderr, "sheep: %s\n", error.c_str());
            code = 2;
        }
    }
    if (!options.record.empty() && !replay && !recorder.Save(options.record, runtime.time().frameCount, error)) {
        std::fprintf(stderr, "sheep: %s\n", error.c_str());
        code = 2;
    }
    if (options.stateHash) std::printf("%s\n", fmt::format("state_hash={:016x}", runtime.StateHash()).c_str());
    return code;
}

}  // namespace app
