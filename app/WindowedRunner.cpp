#include "app/WindowedRunner.h"

#include "app/RunSetup.h"
#include "base_module/tools/FpsCounter.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/crash/CrashHandler.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/StillFrameFilter.h"
#include "engine/render/gles/GlesRenderBackend.h"
#include "engine/ui/FontLibrary.h"
#include "engine/window/FramePacer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/SdlInputSource.h"
#include "engine/window/SdlWindow.h"
#include "game/bot/ScreenBot.h"
#include "game/game/GameController.h"
#include "game/windows/GameScreenStart.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <optional>

namespace app {

namespace {

constexpr std::int64_t kScreenshotFrames = 60;
#ifdef SHEEP_PHONE
constexpr bool kPhone = true;  // a phone's game fills its screen
#else
constexpr bool kPhone = false;
#endif
// While in the background the loop sleeps on SDL's queue, waking this often (ms).
constexpr int kBackgroundWaitMs = 250;
// A frame like the last one drawn is not drawn, and the loop sleeps on SDL's queue, so
// input wakes it at once. For a moment it still steps about as often as the display
// refreshes (a slow fade may repeat a frame or two); a screen still for longer (a menu,
// a paused match) steps at most 10 times a second.
constexpr int kRepeatedFrameWaitMs = 16;
constexpr int kStillWaitMs = 100;
constexpr std::chrono::milliseconds kStillAfter{250};

int NoWindow(const std::string& why) {
    std::fprintf(stderr, "sheep: cannot open a window: %s; run with --headless to play without one\n", why.c_str());
    return 2;
}

/// What the first frame needs that no GL call makes. Member order is teardown order: the
/// renderer's hooks leave before the runtime.
struct FirstScene {
    std::unique_ptr<RunSetup> setup;
    std::optional<engine::SceneRenderer> renderer;
};

/// The runtime, the renderer's hooks, the first scene and its texts' font: false when the
/// setup or the scene fails (its line is already printed). Runs beside the window's
/// making, so it calls nothing of SDL's video or GL.
bool LoadFirstScene(const Options& options, const std::filesystem::path& dataDir, bool realClock,
                    engine::RenderBackend& backend, FirstScene& first) {
    first.setup = RunSetup::Open(options, dataDir, {.headless = false, .realClock = realClock});
    if (!first.setup) return false;
    engine::Runtime& runtime = first.setup->runtime();
    base_module::FpsCounter::SetDisplayEnabled(options.fps);
    first.renderer.emplace(runtime, backend);
    // Sound starts once the first frame is on screen: opening the device may take longer
    // than everything else before it.
    engine::Audio::Of(runtime).HoldDevice();
    if (!first.setup->LoadScene(options.scene)) return false;
    // --level: straight to that level's game screen, past the licence and the lobby.
    if (options.level)
        if (auto* controller = runtime.scenes().FindComponent<game::GameController>())
            game::GameScreenStart::Open(*controller);
    // Reading (or baking) the font would otherwise fall in the first frame.
    engine::FontLibrary::Of(runtime).Get("");
    return true;
}

}  // namespace

int RunWindowed(const Options& options, const std::filesystem::path& dataDir) {
    const bool screenshot = !options.screenshot.empty();
    // Screenshots, replays and the bot step at the headless frame time, so they show the
    // same match a headless run of that many frames plays.
    const bool realClock = !screenshot && options.replay.empty() && !options.bot;
    std::unique_ptr<engine::SdlWindow> window;  // first made, last gone: GL is freed in its context
    engine::GlesRenderBackend gles;
    // A player's run skips frames that show what is already on screen; screenshots,
    // replays and the bot draw every frame they step.
    engine::StillFrameFilter still(gles);
    engine::RenderBackend& backend = realClock ? static_cast<engine::RenderBackend&>(still) : gles;

    // Set up. Without a display nothing else starts, and the store is never touched. Once
    // one answers, the first scene loads on a worker while this thread makes the window
    // and its GL context (loading the GL driver is most of a start); it is joined before
    // anything it built is used.
    FirstScene first;
    std::future<bool> loading;
    auto opened =
        engine::SdlWindow::Open({.size = {options.windowWidth, options.windowHeight}, .fullscreen = kPhone}, [&] {
            loading = std::async(std::launch::async, LoadFirstScene, std::cref(options), std::cref(dataDir), realClock,
                                 std::ref(backend), std::ref(first));
        });
    const engine::Result<> glReady = opened ? gles.Initialize((*opened)->glProcAddress())
                                            : engine::Failure(opened.error());
    if (opened) window = std::move(*opened);
    const bool loaded = loading.valid() && loading.get();
    if (!glReady) return NoWindow(glReady.error());
    if (!loaded) return 2;
    RunSetup* setup = first.setup.get();
    engine::Runtime& runtime = setup->runtime();
    const bool replay = setup->replaying();
    engine::SdlInputSource windowInput(window->handle());
    // --bot: the screen bot clicks through the run in the window as a player would.
    game::ScreenBot bot(setup->seed());
    setup->ConnectInput(&bot, &windowInput);
    engine::SceneRenderer& renderer = *first.renderer;
    auto& settings = engine::ApplicationSettings::Of(runtime);
    auto& audio = engine::Audio::Of(runtime);

    // Loop: input, frame, present, pace.
    const std::int64_t frames = screenshot ? options.frames.value_or(kScreenshotFrames) : setup->FrameLimit(-1);
    engine::FramePacer pacer;
    std::vector<std::uint8_t> pixels;
    glm::ivec2 pixelSize{0};
    bool presented = false;
    auto lastDrawn = std::chrono::steady_clock::now();
    while (frames < 0 || runtime.time().frameCount < frames) {
        windowInput.Pump();
        // A phone stops the loop in the background: no frame is expected there.
        engine::CrashHandler::SetForeground(!windowInput.inBackground());
        if (windowInput.TakeLowMemory()) runtime.NotifyLowMemory();
        if (windowInput.TakeExposed()) still.Invalidate();
        if (replay || options.bot) {
            // Recorded or bot input plays; the window only listens for its close button.
            if (windowInput.quitRequested()) break;
            windowInput.DiscardPending();
        } else if (windowInput.inBackground() && !windowInput.HasPending() && !screenshot) {
            // Phones stop the loop in the background; so do we, until the window is back.
            // The system may end the app meanwhile: that quit stops the loop here.
            if (windowInput.quitRequested()) break;
            windowInput.WaitForEvent(kBackgroundWaitMs);
            continue;
        }
        window->SetSwapInterval(screenshot ? 0 : settings.vSyncCount);
        renderer.SetTargetSize(window->DrawableSize());
        // Bot and replayed input carry no resize of this window: the layout follows the
        // window itself.
        if (replay || options.bot)
            engine::InputSystem::Of(runtime).state().screenSize = glm::vec2(window->DrawableSize());
        setup->Step();
        const bool last = frames >= 0 && runtime.time().frameCount >= frames;
        if (screenshot && last) gles.ReadPixels(pixels, pixelSize);
        const bool drew = !realClock || still.drewLastFrame();
        if (drew) window->Present();
        if (!presented) {
            presented = true;
            engine::Log::Info(engine::LogTag::App, "first frame presented");
            audio.ReleaseDevice();
        }
        if (runtime.quitRequested() || last) break;  // the last frame waits for nothing
        if (screenshot) continue;
        const auto now = std::chrono::steady_clock::now();
        if (drew) {
            lastDrawn = now;
            pacer.Wait(settings);
        } else {
            windowInput.WaitForEvent(now - lastDrawn < kStillAfter ? kRepeatedFrameWaitMs : kStillWaitMs);
        }
    }
    if (realClock)
        engine::Log::Info(engine::LogTag::App, "{} frames drawn, {} still frames skipped", still.framesDrawn(),
                          still.framesSkipped());

    // Shut down (the runtime saves the store as it ends).
    int code = 0;
    if (screenshot) {
        if (pixels.empty()) gles.ReadPixels(pixels, pixelSize);  // quit early or --frames 0: the frame on screen
        if (const engine::Result<> written = engine::WritePng(options.screenshot, pixels, pixelSize); !written) {
            std::fprintf(stderr, "sheep: %s\n", written.error().c_str());
            code = 2;
        }
    }
    if (!setup->SaveRecording()) code = 2;
    setup->PrintStateHash();
    return code;
}

}  // namespace app
