#include "engine/ui/EventSystem.h"

#include "engine/core/CallMoment.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

#include <glm/gtx/norm.hpp>

namespace engine {

namespace {

constexpr double kMultiClickSeconds = 0.3;

template <class H>
H* HandlerAt(SceneObject& o, std::size_t index) {
    Component& c = o.ComponentAt(index);
    return c.IsActiveAndEnabled() ? dynamic_cast<H*>(&c) : nullptr;
}

template <class H>
bool HasHandler(SceneObject& o) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i)
        if (HandlerAt<H>(o, i)) return true;
    return false;
}

/// The object itself or its nearest active ancestor with a live handler of kind H.
template <class H>
SceneObject* FindHandlerObject(SceneObject* o) {
    for (; o; o = o->Parent())
        if (o->activeInHierarchy() && HasHandler<H>(*o)) return o;
    return nullptr;
}

/// Calls `method` (named `name` in a fault's log line) on every live handler of kind H
/// on `o`; a handler may destroy `o`, and one that throws keeps the pointer's state whole.
template <class H>
bool Execute(SceneObject* o, PointerEventData& data, void (H::*method)(PointerEventData&), const char* name) {
    if (!o || !o->activeInHierarchy()) return false;
    Ref<SceneObject> alive(o);
    bool any = false;
    for (std::size_t i = 0; alive && i < o->ComponentCount(); ++i)
        if (H* h = HandlerAt<H>(*o, i)) {
            CallContained(LogTag::Ui, o->ComponentAt(i), name, [&] { (h->*method)(data); });
            any = true;
        }
    return any;
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime)
    : _runtime(runtime), _hook(runtime, FramePhase::UiEvents, *this), _canvases(CanvasRegistry::Of(runtime)) {}

EventSystem& EventSystem::Of(Runtime& runtime) { return Service<EventSystem>(runtime); }

EventSystem* EventSystem::Current() { return CurrentService<EventSystem>(); }

SceneObject* EventSystem::RaycastTop(const glm::vec2& screenPoint) const {
    Graphic* g = _canvases.RaycastTop(screenPoint);
    return g ? &g->sceneObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const InputState& input = InputSystem::Of(_runtime).state();
    for (const Touch& t : input.touches)
        if (t.fingerId == pointerId) return RaycastTop(t.position) != nullptr;
    // The mouse hovers without a button held; a finger exists only while it touches.
    if (pointerId == kMouseId && input.pointerFingerId == kMouseId) return RaycastTop(input.pointerPosition) != nullptr;
    return false;
}

const PointerEventData* EventSystem::PressedPointer(int pointerId) const {
    for (const Pointer& p : _pointers)
        if (p.pressed && p.data.pointerId == pointerId) return &p.data;
    return nullptr;
}

void EventSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::UiEvents) Process();
}

EventSystem::Pointer* EventSystem::FindPressed(int pointerId) {
    for (Pointer& p : _pointers)
        if (p.pressed && p.data.pointerId == pointerId) return &p;
    return nullptr;
}

EventSystem::Pointer& EventSystem::Acquire(int pointerId) {
    // Keep a pointer's slot (its click count) while possible; else reuse the idlest one.
    Pointer* best = nullptr;
    for (Pointer& p : _pointers) {
        if (p.pressed) continue;
        if (p.data.pointerId == pointerId) {
            best = &p;
            break;
        }
        if (!best || p.lastUse < best->lastUse) best = &p;
    }
    if (!best) best = &_pointers[0];  // more fingers than slots: the first gives way
    if (best->data.pointerId != pointerId) {
        best->data = PointerEventData{};
        best->data.pointerId = pointerId;
    }
    best->lastUse = ++_useCounter;
    return *best;
}

void EventSystem::Process() {
    // The layout pass comes later in the frame; a press lands on what the player saw,
    // on a screen refitted if it turned or resized since.
    _canvases.FitToScreen();
    for (Pointer& p : _pointers) p.seen = false;
    const InputState& input = InputSystem::Of(_runtime).state();
    for (const Touch& t : input.touches) {
        Pointer* p = FindPressed(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                if (p) Release(*p);  // a press we never saw end
                p = &Acquire(t.fingerId);
                Press(*p, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (p) Move(*p, t.position);
                break;
            case TouchPhase::Ended:
                if (!p) {  // down and up within one frame
                    p = &Acquire(t.fingerId);
                    Press(*p, t.position);
                }
                Move(*p, t.position);
                Release(*p);
                break;
        }
        if (p) p->seen = true;
    }
    // A pressed pointer the input no longer reports (focus lost, device gone) ends here.
    for (Pointer& p : _pointers)
        if (p.pressed && !p.seen) Release(p);
}

void EventSystem::Press(Pointer& p, const glm::vec2& position) {
    PointerEventData& d = p.data;
    p.pressed = true;
    d.position = d.pressPosition = position;
    d.delta = glm::vec2(0.0f);
    d.dragging = false;
    d.eligibleForClick = true;
    SceneObject* hit = RaycastTop(position);
    d.pointerCurrentRaycast = hit;

    SceneObject* press = FindHandlerObject<PointerDownHandler>(hit);
    Execute<PointerDownHandler>(press, d, &PointerDownHandler::OnPointerDown, "OnPointerDown");
    if (!press) press = FindHandlerObject<PointerClickHandler>(hit);
    const double now = _runtime.time().unscaledTime;
    d.clickCount = (press && d.pointerPress.Get() == press && now - d.clickTime < kMultiClickSeconds) ? d.clickCount + 1
                                                                                                      : 1;
    d.clickTime = now;
    d.pointerPress = press;

    SceneObject* drag = FindHandlerObject<DragHandler>(hit);
    d.pointerDrag = drag;
    Execute<InitializePotentialDragHandler>(drag, d, &InitializePotentialDragHandler::OnInitializePotentialDrag,
                                            "OnInitializePotentialDrag");
}

void EventSystem::Move(Pointer& p, const glm::vec2& position) {
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    d.pointerCurrentRaycast = RaycastTop(position);
    if (d.pointerDrag && !d.dragging && glm::length2(position - d.pressPosition) >= dragThreshold * dragThreshold) {
        Execute<BeginDragHandler>(d.pointerDrag.Get(), d, &BeginDragHandler::OnBeginDrag, "OnBeginDrag");
        d.dragging = true;
        if (d.pointerPress != d.pointerDrag) {
            Execute<PointerUpHandler>(d.pointerPress.Get(), d, &PointerUpHandler::OnPointerUp, "OnPointerUp");
            d.eligibleForClick = false;
            d.pointerPress.Reset();
        }
    }
    if (d.dragging && d.delta != glm::vec2(0.0f))
        Execute<DragHandler>(d.pointerDrag.Get(), d, &DragHandler::OnDrag, "OnDrag");
}

void EventSystem::Release(Pointer& p) {
    PointerEventData& d = p.data;
    SceneObject* press = d.pointerPress.Get();
    Execute<PointerUpHandler>(press, d, &PointerUpHandler::OnPointerUp, "OnPointerUp");
    SceneObject* clickTarget = FindHandlerObject<PointerClickHandler>(d.pointerCurrentRaycast.Get());
    if (press && d.eligibleForClick && press == clickTarget)
        Execute<PointerClickHandler>(press, d, &PointerClickHandler::OnPointerClick, "OnPointerClick");
    if (d.dragging) Execute<EndDragHandler>(d.pointerDrag.Get(), d, &EndDragHandler::OnEndDrag, "OnEndDrag");
    p.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerDrag.Reset();
    // pointerPress stays for the multi-click count of the next press.
}

}  // namespace engine
