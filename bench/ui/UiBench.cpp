// A screen of 60 UI elements (texts, images, buttons, a scroll view) with one pointer
// dragging the list every frame and a HUD label rewritten every frame. Layout, event
// routing and dirty vertex rebuilds must allocate nothing per steady-state frame.
#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

// Holds the pointer down on the list and sweeps it up and down, one move per frame.
class SweepingDrag : public InputSource {
public:
    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override {
        // y swings between 490 and 790 around 640, at most 7.5 a frame, and a full sweep takes
        // about 126 frames; x stays put.
        const glm::vec2 p{360.0f, 640.0f + 150.0f * std::sin(float(frame) * 0.05f)};
        // The press comes on frame 0 alone and no release follows, so one drag lasts through the
        // warm-up and the timed frames. A source first polled on a later frame would send moves
        // without a press.
        out.push_back({frame == 0 ? InputEventType::PointerDown : InputEventType::PointerMove, kMouseId, p});
    }
};

// Both anchors are the same point, so size is the element's actual size rather than an addition to
// a stretched one, and position is an offset from that point of the parent.
RectTransform& AddRect(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto& rt = parent.CreateChild(name).AddComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

Text& AddText(SceneObject& parent, const char* text, glm::vec2 anchor, glm::vec2 position) {
    auto& label = AddRect(parent, "Text", anchor, position, {300, 60}).sceneObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(32);
    label.SetAlignment(TextAnchor::MiddleCenter);
    return label;
}

// Returns the HUD label the benchmark rewrites each frame.
Text& BuildScreen(Scene& scene, SpriteAtlas& atlas, int& elements, ScrollRect*& list) {
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    // Top bar: 10 hearts, a level label, the counter.
    for (int i = 0; i < 10; ++i) {
        // Hearts run right from the top left corner, 50 apart and 44 wide: x is 40 for the first
        // and 490 for the tenth.
        auto& heart = AddRect(root, "Heart", {0, 1}, {40.0f + 50.0f * float(i), -40}, {44, 44})
                          .sceneObject()
                          .AddComponent<Image>();
        // Odd hearts are full and even ones half, five of each, so two sprites alternate along the
        // row.
        heart.SetSprite(atlas.Find(i % 2 ? "heart" : "heart_half"));
    }
    AddText(root, "Уровень 7", {0.5f, 1}, {0, -100});
    Text& counter = AddText(root, "Кадр 0", {1, 1}, {-160, -100});
    // Elements are tallied by hand, without the canvas root: 12 here, 2 for the list, 8 * 3 for
    // its rows, 6 * 2 for the buttons and 10 decorations make 60. Adding an element means raising
    // its tally too.
    elements += 12;
    // The list: viewport, content, 8 rows of an icon and a label.
    RectTransform& view = AddRect(root, "Scroll", {0.5f, 0.5f}, {0, 0}, {600, 600});
    view.sceneObject().AddComponent<Image>().SetColor({0, 0, 0, 0.3f});
    view.sceneObject().AddComponent<RectMask>();
    // The content is 1600 high in a 600 viewport. With a centred pivot, -600 puts its top 200
    // above the viewport's, so the list has room to scroll both ways.
    RectTransform& content = AddRect(view.sceneObject(), "Content", {0.5f, 1}, {0, -600}, {600, 1600});
    auto& scroll = view.sceneObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    list = &scroll;
    elements += 2;
    for (int i = 0; i < 8; ++i) {
        // Row centres go from -100 to -1500 in steps of 200, filling the content's 1600; a height
        // of 180 leaves gaps of 20.
        RectTransform& row =
            AddRect(content.sceneObject(), "Row", {0.5f, 1}, {0, -100.0f - 200.0f * float(i)}, {560, 180});
        row.sceneObject().AddComponent<Image>().SetSprite(atlas.Find("button"));
        row.sceneObject().GetComponent<Image>()->SetType(Image::Type::Sliced);
        // The rows are buttons inside the scroll view, so a pointer on a row can meet both a click
        // target and the draggable list.
        row.sceneObject().AddComponent<Button>();
        AddRect(row.sceneObject(), "Icon", {0, 0.5f}, {70, 0}, {80, 80})
            .sceneObject()
            .AddComponent<Image>()
            .SetSprite(atlas.Find("star"));
        AddText(row.sceneObject(), "Награда за уровень", {0.5f, 0.5f}, {50, 0});
        elements += 3;
    }
    // Bottom bar: 6 buttons with labels; a column of 10 decorations.
    for (int i = 0; i < 6; ++i) {
        // Centres run from 70 to 645; 100 wide and 115 apart, the buttons stay 15 clear of each
        // other.
        RectTransform& b = AddRect(root, "Button", {0, 0}, {70.0f + 115.0f * float(i), 80}, {100, 100});
        b.sceneObject().AddComponent<Image>().SetSprite(atlas.Find("circle"));
        b.sceneObject().AddComponent<Button>();
        AddText(b.sceneObject(), "OK", {0.5f, 0.5f}, {0, 0});
        elements += 2;
    }
    for (int i = 0; i < 10; ++i) {
        AddRect(root, "Decor", {1, 0}, {-40, 200.0f + 60.0f * float(i)}, {50, 50})
            .sceneObject()
            .AddComponent<Image>()
            .SetSprite(atlas.Find("ring"));
        elements += 1;
    }
    return counter;
}

void BM_UiLayoutAndEvents(benchmark::State& state) {
    Runtime runtime;
    SweepingDrag drag;
    // The input system is handed a pointer to drag, so drag has to live as long as frames are run.
    engine::InputSystem::Of(runtime).SetSource(&drag);
    Scene& scene = runtime.scenes().CreateScene("Bench");
    int elements = 0;
    ScrollRect* list = nullptr;
    Text& counter = BuildScreen(scene, SpriteAtlas::Of(runtime), elements, list);
    char buffer[32];
    const auto frame = [&] {
        // The text goes into a stack buffer, so formatting needs no heap. The modulo keeps the
        // number to three digits: 9 bytes of UTF-8 prefix plus 3 make 12 of the 32. No terminator
        // is written, hence the explicit length below.
        const auto end = fmt::format_to_n(buffer, sizeof buffer, "Кадр {}", Time::FrameCount() % 1000).out;
        counter.SetText(std::string_view(buffer, std::size_t(end - buffer)));
        runtime.Step();
    };
    for (int i = 0; i < 300; ++i) frame();  // warm up: buffers reach their sizes
    // Without a live drag the numbers would describe a still list. The function goes on after the
    // error, but the timing loop then runs no iterations.
    if (!list->dragging()) state.SkipWithError("the pointer does not drag the list");
    // Taken after the warm-up, so that the difference covers the timed frames alone. The label's
    // text changes every frame, so its rebuilds should keep pace with the frames.
    const int rebuildsBefore = counter.rebuildCount();
    const auto before = bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    state.counters["elements"] = elements;
    state.counters["label_rebuilds_per_frame"] =
        state.iterations() ? double(counter.rebuildCount() - rebuildsBefore) / double(state.iterations()) : 0.0;
}
BENCHMARK(BM_UiLayoutAndEvents);

}  // namespace
