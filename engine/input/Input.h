#pragma once
// Input: the primary pointer, the touches by finger id, the back key and focus, as of
// this frame. Positions are drawable pixels, origin bottom left, y up: the same space as
// the screen-overlay canvas, so a UI object's world position is a screen position.
//
//   if (Input::PointerWentDown()) aimStart = Input::PointerPosition();
//   for (const Touch& t : Input::Touches()) ...
//   if (Input::BackKeyWentDown()) windows.Back();
//
// A source (SDL in the window, a script in tests and bots, a file on replay) feeds
// InputEvents; Input::BeginFrame folds them into this frame's state.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

enum class InputEventType : std::uint8_t { PointerDown, PointerMove, PointerUp, BackKey, Focus, Resize, Quit };

/// The mouse is finger kMouseId; touches keep the platform's finger ids.
constexpr int kMouseId = -1;

struct InputEvent {
    InputEventType type;
    int fingerId = kMouseId;
    glm::vec2 position{0.0f};  ///< pixels, origin bottom left, y up; Resize: new size
    bool focused = true;       ///< Focus events
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId;
    glm::vec2 position;
    glm::vec2 deltaPosition;
    TouchPhase phase;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events of frame `frame` to `out`.
    virtual void Poll(std::int64_t frame, std::vector<InputEvent>& out) = 0;
};

class InputState {
public:
    InputState();
    /// Starts a frame: forgets last frame's edges and applies `events` in order.
    void BeginFrame(const std::vector<InputEvent>& events);

    bool pointerWentDown = false;
    bool pointerIsDown = false;
    bool pointerWentUp = false;
    glm::vec2 pointerPosition{0.0f};
    int pointerFingerId = kMouseId;
    bool backKeyWentDown = false;
    bool quitRequested = false;
    glm::vec2 screenSize{720.0f, 1280.0f};
    std::vector<Touch> touches;
    /// Focus changes of this frame, in order.
    std::vector<bool> focusChanges;

private:
    Touch* FindTouch(int fingerId);
};

class Input {
public:
    static bool PointerWentDown();
    static bool PointerIsDown();
    static bool PointerWentUp();
    static glm::vec2 PointerPosition();
    static const std::vector<Touch>& Touches();
    static bool BackKeyWentDown();
    static glm::vec2 ScreenSize();
};

}  // namespace engine
