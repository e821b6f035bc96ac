/*
 * Builds the canvas, elements and scripted pointer input that the UI tests share. Pointer helpers
 * queue events under the current frame number, and those events take effect only when Frames()
 * runs.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine::testing {

UiFixture::UiFixture(glm::vec2 screen) {
    engine::InputSystem::Of(runtime()).SetSource(&_input);
    engine::InputSystem::Of(runtime()).state().screenSize = screen;
    _root = &scene().CreateObject("Canvas");
    _root->AddComponent<RectTransform>();
    _canvas = &_root->AddComponent<Canvas>();
    _canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // Laid out at once, so tests can read rectangles before running a frame. Constant pixel size
    // keeps one canvas unit equal to one pixel.
    _canvas->UpdateLayout(screen);
}

RectTransform& UiFixture::AddRect(SceneObject& parent, const std::string& name, const RectLayout& rectLayout) {
    auto& rt = parent.CreateChild(name).AddComponent<RectTransform>();
    rt.SetAnchors(rectLayout.anchorMin, rectLayout.anchorMax);
    rt.SetPivot(rectLayout.pivot);
    rt.SetSizeDelta(rectLayout.sizeDelta);
    rt.SetAnchoredPosition(rectLayout.anchoredPosition);
    return rt;
}

Image& UiFixture::AddImage(SceneObject& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    // Anchored at the parent's bottom-left corner, so positions read as screen pixels
    // when the parent is the canvas.
    RectLayout rectLayout;
    // With both anchors on one point, sizeDelta is the full size, and the default pivot of 0.5
    // makes the position the centre. A {200, 80} element at {360, 640} covers x 260 to 460 and y
    // 600 to 680.
    rectLayout.anchorMin = rectLayout.anchorMax = glm::vec2(0.0f);
    rectLayout.anchoredPosition = center;
    rectLayout.sizeDelta = size;
    return AddRect(parent, name, rectLayout).sceneObject().AddComponent<Image>();
}

Button& UiFixture::AddButton(SceneObject& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    return AddImage(parent, name, center, size).sceneObject().AddComponent<Button>();
}

void UiFixture::Resize(glm::vec2 screen) {
    // The event's position field carries the new screen size.
    _input.Queue(Time::FrameCount(), {InputEventType::Resize, kMouseId, screen});
}

void UiFixture::Click(glm::vec2 p) {
    Down(p);
    Frames(1);
    Up(p);
    Frames(1);
}

void UiFixture::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    Down(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // With steps = 4 the pointer moves by quarters and reaches `to` on the last one, before
        // the release. With steps = 0 the loop is skipped, and so is the division.
        Move(from + (to - from) * (float(i) / float(steps)));
        Frames(1);
    }
    Up(to);
    Frames(1);
}

}  // namespace engine::testing
