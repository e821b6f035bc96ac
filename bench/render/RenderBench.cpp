// A busy frame for the renderer: 40 lit primitives (a few half transparent), a looping
// particle effect, a moving trail and a HUD label. BM_RenderGather runs the whole frame
// through the null back end; BM_RenderFrameGles draws it in a window (skips without a
// display). Both must allocate nothing per steady-state frame. A level's frame is
// BM_RenderFrameLevel10 (LevelRenderBench.cpp).
#include "bench/AllocationCounter.h"
#include "bench/BenchRuntime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/gles/GlesRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/window/SdlWindow.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {

// Actor i takes shape i % 4, so the 40 actors hold ten of each.
constexpr PrimitiveType kShapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                     PrimitiveType::Cylinder};

// Returns the trail's object, which the frame loop moves.
SceneObject& BuildBusyScene(Scene& scene) {
    SceneObject& rig = scene.CreateObject("Camera");
    rig.transform().SetLocalPosition({0, 20, -10});
    rig.transform().SetLocalEulerAngles({60, 0, 0});
    rig.AddComponent<Camera>().orthographicSize = 12;

    SceneObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<MeshFilter>().primitive = PrimitiveType::Plane;
    ground.AddComponent<MeshRenderer>();
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = scene.CreateObject("Actor");
        const int column = i % 8, row = i / 8;
        // An 8 by 5 grid, 2 apart and centred on the origin: i = 0 stands at (-7, 0.5, -4), i = 39
        // (column 7, row 4) at (7, 0.5, 4).
        o.transform().SetLocalPosition({float(column) * 2.0f - 7.0f, 0.5f, float(row) * 2.0f - 4.0f});
        o.AddComponent<MeshFilter>().primitive = kShapes[i % 4];
        auto& r = o.AddComponent<MeshRenderer>();
        // Each actor gets its own material, even where colours coincide: actors 1 and 16 are both
        // (0.4, 0.5, 0.8, 1) yet hold two objects. Sharing them would change the load being
        // measured.
        auto material = std::make_shared<Material>();
        // Alpha is 0.5 for the multiples of 7 (0, 7, 14, 21, 28, 35): six translucent actors among
        // 34 opaque ones.
        material->color = {float(i % 3) * 0.4f, 0.5f, 1.0f - float(i % 5) * 0.2f, i % 7 == 0 ? 0.5f : 1.0f};
        r.SetSharedMaterials({material});
    }
    auto& sparks = scene.CreateObject("Sparks").AddComponent<ParticleSystem>();
    // At 100 new particles per unit of time, each living for 1, the effect settles at about 100
    // alive.
    sparks.rateOverTime = 100;
    sparks.startLifetime = 1;
    sparks.startSize = 0.2f;
    SceneObject& comet = scene.CreateObject("Comet");
    comet.AddComponent<TrailRenderer>().time = 1;

    SceneObject& hud = scene.CreateObject("Hud");
    hud.AddComponent<RectTransform>();
    hud.AddComponent<Canvas>();
    auto& rect = hud.CreateChild("Level").AddComponent<RectTransform>();
    // Anchored to both top corners, the strip is as wide as its parent; with a centred pivot,
    // being 80 high and centred 40 below the edge, it covers the top 80 units.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetSizeDelta({0, 80});
    rect.SetAnchoredPosition({0, -40});
    auto& label = rect.sceneObject().AddComponent<Text>();
    label.SetText("Уровень 10");
    label.SetFontSize(48);
    return comet;
}

// Warms up, reads the allocation counter, then times the same frame. afterFrame may be null;
// otherwise it runs inside the timed frame, after Step(), and gets context as it was passed, so
// context must stay valid until this returns.
void RunFrames(benchmark::State& state, Runtime& runtime, SceneObject& comet, RenderBackend& backend,
               void (*afterFrame)(void*), void* context) {
    auto frame = [&] {
        // The comet follows an ellipse at 0.05 radians a frame, about 126 frames a lap, and moves
        // before Step() so that the frame sees its new position. The 120 warm-up frames take it
        // almost once round.
        const float t = float(runtime.time().frameCount) * 0.05f;
        comet.transform().SetLocalPosition({6.0f * std::sin(t), 1.0f, 4.0f * std::cos(t)});
        runtime.Step();
        if (afterFrame) afterFrame(context);
    };
    for (int i = 0; i < 120; ++i) frame();  // particles and the trail reach their steady size
    const auto before = bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    // Read once after the loop, not averaged over the iterations.
    state.counters["draw_calls"] = backend.stats().drawCalls;
}

void BM_RenderGather(benchmark::State& state) {
    bench::BenchRuntime runtime({.seed = 1});
    // No window supplies a size here, so it is set by hand to what the GLES benchmark asks for.
    engine::InputSystem::Of(runtime).state().screenSize = {720, 1280};
    NullRenderBackend backend;
    SceneRenderer renderer(runtime, backend);
    SceneObject& comet = BuildBusyScene(runtime.scenes().CreateScene("Bench"));
    RunFrames(state, runtime, comet, backend, nullptr, nullptr);
}
BENCHMARK(BM_RenderGather);

void BM_RenderFrameGles(benchmark::State& state) {
    auto opened = SdlWindow::Open({.title = "bench", .size = {720, 1280}});
    GlesRenderBackend gles;
    // Initialize() runs only if the window opened; either failure ends up in ready, so one check
    // covers both.
    const Result<> ready = opened ? gles.Initialize((*opened)->glProcAddress()) : Failure(opened.error());
    if (!ready) {
        state.SkipWithError(("needs a display: " + ready.error()).c_str());
        return;
    }
    SdlWindow* window = opened->get();  // outlives the GL resources, which go in its context
    // Presenting must not wait for vertical sync: at 60 Hz the wait would hold a frame near 16.7
    // ms and hide its real cost.
    window->SetSwapInterval(0);
    bench::BenchRuntime runtime({.seed = 1});
    // On a high-density display the drawable can be larger than the 720x1280 requested.
    engine::InputSystem::Of(runtime).state().screenSize = glm::vec2(window->DrawableSize());
    SceneRenderer renderer(runtime, gles);
    SceneObject& comet = BuildBusyScene(runtime.scenes().CreateScene("Bench"));
    // The lambda captures nothing, so it converts to a plain function pointer, and the window
    // travels as the context.
    RunFrames(
        state, runtime, comet, gles, [](void* w) { static_cast<SdlWindow*>(w)->Present(); }, window);
}
BENCHMARK(BM_RenderFrameGles)->Unit(benchmark::kMillisecond);

}  // namespace
