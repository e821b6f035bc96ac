#pragma once
// UiFixture: a fresh runtime with one screen-overlay canvas and scripted pointers, for
// UI tests. Elements are built in code; pointer helpers queue input for the next frame
// and run it.
//
//   UiFixture ui;
//   auto& button = ui.AddButton(ui.root(), "Play", {360, 640}, {200, 80});
//   ui.Click({360, 640});
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestRuntime.h"

#include <glm/glm.hpp>

#include <string>

namespace engine::testing {

struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
};

class UiFixture {
public:
    explicit UiFixture(glm::vec2 screen = {720, 1280});

    Runtime& runtime() { return _rt.runtime(); }
    Scene& scene() { return _rt.scene(); }
    SceneObject& root() { return *_root; }
    Canvas& canvas() { return *_canvas; }
    ScriptedInput& input() { return _input; }

    RectTransform& AddRect(SceneObject& parent, const std::string& name, const RectLayout& rectLayout);
    /// A centre-anchored image (and its rect) at a position of a canvas of the screen's size.
    Image& AddImage(SceneObject& parent, const std::string& name, glm::vec2 center, glm::vec2 size);
    Button& AddButton(SceneObject& parent, const std::string& name, glm::vec2 center, glm::vec2 size);

    /// Input for the frame about to run.
    void Down(glm::vec2 p, int finger = kMouseId) { _input.PointerDown(Time::FrameCount(), p, finger); }
    void Move(glm::vec2 p, int finger = kMouseId) { _input.PointerMove(Time::FrameCount(), p, finger); }
    void Up(glm::vec2 p, int finger = kMouseId) { _input.PointerUp(Time::FrameCount(), p, finger); }
    void Resize(glm::vec2 screen);
    /// Press on one frame, release on the next.
    void Click(glm::vec2 p);
    /// Presses at `from`, moves in `steps` frames to `to`, releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps);
    void Frames(int count) { _rt.Frames(count); }

private:
    TestRuntime _rt;
    ScriptedInput _input;
    SceneObject* _root = nullptr;
    Canvas* _canvas = nullptr;
};

}  // namespace engine::testing
