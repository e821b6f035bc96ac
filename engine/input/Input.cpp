/*
 * Folds the events of one frame into a state that the static Input functions read. BeginFrame
 * first drops what belonged to the previous frame, then applies the events in order, updating the
 * touch list and the primary pointer side by side. A lifted touch stays listed as Ended for the
 * rest of its frame and goes when the next one begins. The static functions read the current
 * InputSystem, so one must exist when they are called.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {

InputState::InputState() {
    touches.reserve(10);
    focusChanges.reserve(4);
}

Touch* InputState::FindTouch(int fingerId) {
    for (Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    // Edges last one frame, while pointerIsDown carries over until its finger lifts.
    pointerWentDown = pointerWentUp = backKeyWentDown = false;
    focusChanges.clear();
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEventType::PointerDown: {
                Touch* t = FindTouch(e.fingerId);
                // A finger that lifts and lands again within one frame still has its entry, which
                // is reused so that an id is listed once.
                if (!t) t = &touches.emplace_back(Touch{e.fingerId, e.position, {0, 0}, TouchPhase::Began});
                t->phase = TouchPhase::Began;
                t->position = e.position;
                // The primary pointer is the first finger down while none is held.
                if (!pointerIsDown) {
                    pointerIsDown = pointerWentDown = true;
                    pointerFingerId = e.fingerId;
                    pointerPosition = e.position;
                }
                break;
            }
            case InputEventType::PointerMove: {
                if (Touch* t = FindTouch(e.fingerId)) {
                    // Moves within a frame add up: going from x = 10 to 14 and then 20 gives 4 + 6
                    // = 10.
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    // A touch that moves in its first frame stays Began, so its start is not
                    // hidden.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                // With nothing held, a move by any finger sets the position, as a hovering mouse
                // does; during a press only the primary finger counts.
                if (e.fingerId == pointerFingerId || !pointerIsDown) pointerPosition = e.position;
                break;
            }
            case InputEventType::PointerUp: {
                if (Touch* t = FindTouch(e.fingerId)) {
                    t->position = e.position;
                    t->phase = TouchPhase::Ended;
                }
                if (pointerIsDown && e.fingerId == pointerFingerId) {
                    // A tap that starts and ends within one frame leaves both edges true and
                    // pointerIsDown false.
                    pointerIsDown = false;
                    pointerWentUp = true;
                    pointerPosition = e.position;
                }
                break;
            }
            case InputEventType::BackKey: backKeyWentDown = true; break;
            case InputEventType::Focus: focusChanges.push_back(e.focused); break;
            case InputEventType::Resize: screenSize = e.position; break;
            // Not reset by BeginFrame, so the request persists in later frames.
            case InputEventType::Quit: quitRequested = true; break;
        }
    }
}

namespace {
const InputState& State() { return InputSystem::Current()->state(); }
}  // namespace

bool Input::PointerWentDown() { return State().pointerWentDown; }
bool Input::PointerIsDown() { return State().pointerIsDown; }
bool Input::PointerWentUp() { return State().pointerWentUp; }
glm::vec2 Input::PointerPosition() { return State().pointerPosition; }
const std::vector<Touch>& Input::Touches() { return State().touches; }
bool Input::BackKeyWentDown() { return State().backKeyWentDown; }
glm::vec2 Input::ScreenSize() { return State().screenSize; }

}  // namespace engine
