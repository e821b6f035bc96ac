#pragma once
// EventSystem: routes the pointers of the input layer (the mouse and every touch) to
// the UI: pointer down and up, click, begin-drag, drag and end-drag go to the top-most
// raycast-target graphic under the pointer, bubbling to the nearest ancestor with a
// handler for that event. One per runtime, a service that runs in the UI events phase
// (after physics, before OnUpdate):
//
//   if (EventSystem::Current()->IsPointerOverUI(touch.fingerId)) return;  // the UI took it
//
// A drag starts once the pointer has moved dragThreshold pixels from where it went
// down; when the drag goes to another object than the press, the press is cancelled
// (pointer up, no click), so dragging a list never clicks the button it started on.
#include "engine/core/FrameHook.h"
#include "engine/ui/PointerEventData.h"

#include <array>

namespace engine {

class CanvasRegistry;
class SceneObject;

class EventSystem : public FrameHook {
public:
    explicit EventSystem(Runtime& runtime);

    /// The runtime's event system, made on first use.
    static EventSystem& Of(Runtime& runtime);
    /// The current runtime's event system, for a caller that holds no runtime; null without one.
    static EventSystem* Current();

    /// Whether the pointer (kMouseId: the mouse, else a touch's finger id) is over a
    /// raycast-target graphic now.
    bool IsPointerOverUI(int pointerId = kMouseId) const;
    /// The object of the top-most raycast-target graphic at a screen point, or null.
    SceneObject* RaycastTop(const glm::vec2& screenPoint) const;
    /// The state of a pressed pointer, or null when it is not pressed.
    const PointerEventData* PressedPointer(int pointerId) const;

    /// One frame of routing: the canvases refitted to the screen, then every pointer of this frame's input.
    void Process();
    void RunPhase(FramePhase phase) override;

    float dragThreshold = 10.0f;  ///< pixels

private:
    struct Pointer {
        bool pressed = false;
        bool seen = false;
        std::uint64_t lastUse = 0;
        PointerEventData data;
    };
    Pointer& Acquire(int pointerId);
    Pointer* FindPressed(int pointerId);
    void Press(Pointer& p, const glm::vec2& position);
    void Move(Pointer& p, const glm::vec2& position);
    void Release(Pointer& p);

    Runtime& _runtime;
    ScopedFrameHook _hook;
    CanvasRegistry& _canvases;
    std::array<Pointer, 16> _pointers;
    std::uint64_t _useCounter = 0;
};

}  // namespace engine
