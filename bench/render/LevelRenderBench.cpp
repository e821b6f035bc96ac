// BM_RenderFrameLevel10: level 10 in play with 8 enemies and the HUD, drawn in a window
// (skips without a display). Each iteration plays one match frame untimed, then times
// the renderer's part: gathering the frame, issuing its GL calls and presenting it.
// Counters: draw_calls and meshes of the frame; render_cpu_us, this thread's CPU time in
// that part (the GL driver may draw on threads of its own), and gather_cpu_us, the part of
// it spent gathering the frame; render_allocs_per_frame, the
// allocations in that part only (the match's own are BM_MatchFrameBusy's); and the mesh
// and texture uploads made while timing, which must be 0: everything is uploaded once.
#include "bench/AllocationCounter.h"
#include "bench/BenchRuntime.h"
#include "bench/match/BusyLevel.h"
#include "engine/input/InputSystem.h"
#include "engine/render/gles/GlesRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/window/SdlWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_RenderFrameLevel10(benchmark::State& state) {
    auto opened = engine::SdlWindow::Open({.title = "bench", .size = {720, 1280}});
    engine::GlesRenderBackend gles;
    const engine::Result<> ready = opened ? gles.Initialize((*opened)->glProcAddress())
                                          : engine::Failure(opened.error());
    if (!ready) {
        state.SkipWithError(("needs a display: " + ready.error()).c_str());
        return;
    }
    engine::SdlWindow* window = opened->get();  // outlives the GL resources, which go in its context
    window->SetSwapInterval(0);
    bench::BenchRuntime runtime({.seed = 31231242});
    engine::InputSystem::Of(runtime).state().screenSize = glm::vec2(window->DrawableSize());
    engine::SceneRenderer renderer(runtime, gles);
    // Drawn below, outside the frame, so the renderer's part is timed on its own.
    runtime.RemoveFrameHook(engine::FramePhase::Render, &renderer);
    bench::BusyLevel level(runtime);
    double gatherCpu = 0.0;
    auto draw = [&] {
        const double gatherStart = ThreadCpuSeconds();
        renderer.Gather();
        gatherCpu += ThreadCpuSeconds() - gatherStart;
        gles.Draw(renderer.list());
        window->Present();
    };
    if (!level.Start(state, bench::BusyLevel::Hud::Shown)) return;
    for (int i = 0; i < 60; ++i) {  // meshes, textures and stream buffers reach their size
        level.Step();
        draw();
    }

    const std::size_t meshUploads = gles.resources().meshUploads();
    const std::size_t textureUploads = gles.resources().textureUploads();
    std::uint64_t allocs = 0;
    double cpu = 0.0;
    gatherCpu = 0.0;
    for (auto _ : state) {
        level.Step();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        const std::uint64_t allocStart = bench::AllocationCount();
        draw();
        allocs += bench::AllocationCount() - allocStart;
        cpu += ThreadCpuSeconds() - cpuStart;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["draw_calls"] = gles.stats().drawCalls;
    state.counters["meshes"] = gles.stats().meshes;
    state.counters["render_cpu_us"] = cpu / frames * 1e6;
    state.counters["gather_cpu_us"] = gatherCpu / frames * 1e6;
    state.counters["render_allocs_per_frame"] = double(allocs) / frames;
    state.counters["uploads_while_timed"] =
        double(gles.resources().meshUploads() - meshUploads + gles.resources().textureUploads() - textureUploads);
    state.counters["alive"] = level.Alive();
}
BENCHMARK(BM_RenderFrameLevel10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
