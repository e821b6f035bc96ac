// The pager turning pages back and forth (a glide every frame, page turns every 30
// frames) and the gradient effect rebuilding a cut quad: both run per frame on screens
// and must allocate nothing once warm.
#include "base_module/tools/ui/PageScrollRect.h"
#include "bench/BenchRuntime.h"
#include "base_module/tools/ui/UIGradient.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

// The returned reference lets the caller reach the new child object through sceneObject() and go
// on adding components to it, so one call builds one level of the hierarchy.
RectTransform& AddRect(SceneObject& parent, const std::string& name, glm::vec2 pivot, glm::vec2 position,
                       glm::vec2 size) {
    auto& rt = parent.CreateChild(name).AddComponent<RectTransform>();
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

void BM_PagerPagingFrame(benchmark::State& state) {
    bench::BenchRuntime runtime({.assetRoot = SHEEP_SOURCE_ASSET_ROOT});
    engine::InputSystem::Of(runtime).state().screenSize = {720, 1280};
    Scene& scene = runtime.scenes().CreateScene("Bench");
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    RectTransform& view = AddRect(root, "View", {0.5f, 0.5f}, {0, 0}, {400, 300});
    view.sceneObject().AddComponent<Image>();
    // The content is 1600 wide, four pages of 400. Its pivot is on its left edge and its position
    // is -200, half the view's width, so the strip starts at the view's left edge with the first
    // page showing.
    RectTransform& content = AddRect(view.sceneObject(), "Content", {0, 0.5f}, {-200, 0}, {1600, 300});
    for (int i = 0; i < 4; ++i) {
        RectTransform& page =
            AddRect(content.sceneObject(), "Page" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {400, 300});
        // Anchoring to the content's left edge makes the next line's positions distances from that
        // edge: the page centres land at 200, 600, 1000 and 1400, side by side without gaps.
        page.SetAnchors({0, 0.5f}, {0, 0.5f});
        page.SetAnchoredPosition({200.0f + 400.0f * float(i), 0});
        page.sceneObject().AddComponent<Image>();
    }
    auto& scroll = view.sceneObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.vertical = false;
    auto& pager = view.sceneObject().AddComponent<base_module::PageScrollRect>();
    pager.scrollRect = &scroll;

    std::int64_t frame = 0;
    auto step = [&] {
        // Integer division gives the direction: frames 0, 30 and 60 turn forward, frames 90, 120
        // and 150 turn back, then it repeats. Three turns each way run through the four pages and
        // return to the first.
        if (frame % 30 == 0) (frame / 90) % 2 ? pager.PrevPage() : pager.NextPage();
        runtime.Step();
        ++frame;
    };
    // A full back-and-forth takes 180 frames, so 400 frames cover it twice before counting starts.
    // The frame counter runs on into the timed loop, so the pattern continues from where it stood.
    for (int i = 0; i < 400; ++i) step();
    const auto before = bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
}
BENCHMARK(BM_PagerPagingFrame);

void BM_GradientRebuild(benchmark::State& state) {
    bench::BenchRuntime runtime({.assetRoot = SHEEP_SOURCE_ASSET_ROOT});
    SceneObject& obj = runtime.scenes().CreateScene("Bench").CreateObject("Image");
    obj.AddComponent<RectTransform>().SetSizeDelta({300, 100});
    auto& image = obj.AddComponent<Image>();
    auto& gradient = obj.AddComponent<base_module::UIGradient>();
    ColorGradient keys;
    // The keys at 0.3 and 0.7 lie inside the range, so the quad has inner colour steps to be cut
    // at and not just its two ends.
    keys.colorKeys = {{{0, 0, 0, 1}, 0.0f}, {{1, 0, 0, 1}, 0.3f}, {{0, 0, 1, 1}, 0.7f}, {{1, 1, 1, 1}, 1.0f}};
    gradient.SetEffectGradient(keys);
    float offset = 0.0f;
    auto rebuild = [&] {
        // The offset climbs by 0.01 until it has passed 0.2, then drops back to 0, so each call
        // sets a value different from the last one.
        offset = offset > 0.2f ? 0.0f : offset + 0.01f;
        gradient.SetOffset(offset);
        benchmark::DoNotOptimize(image.Vertices().data());
    };
    // Fifty calls take the offset through its whole range about twice, so the cut positions used
    // later have already occurred before allocations are counted.
    for (int i = 0; i < 50; ++i) rebuild();
    const auto before = bench::AllocationCount();
    for (auto _ : state) rebuild();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    state.counters["vertices"] = double(image.Vertices().size());
}
BENCHMARK(BM_GradientRebuild);

}  // namespace
