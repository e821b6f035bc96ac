#pragma once
// ScriptedInput: an input source driven by code (tests, the bot). Events are queued for
// a frame number (the runtime's Time::FrameCount() when that frame runs).
//
//   ScriptedInput input;
//   InputSystem::Of(runtime).SetSource(&input);
//   input.PointerDown(Time::FrameCount(), {360, 300});   // the frame about to run
//   input.PointerMove(Time::FrameCount() + 5, {360, 500});
//   input.PointerUp(Time::FrameCount() + 10, {360, 500});
#include "engine/input/Input.h"

#include <cstdint>
#include <map>

namespace engine {

class ScriptedInput : public InputSource {
public:
    void Queue(std::int64_t frame, const InputEvent& event) { _events.emplace(frame, event); }
    void PointerDown(std::int64_t frame, glm::vec2 position, int fingerId = kMouseId) {
        Queue(frame, {InputEventType::PointerDown, fingerId, position});
    }
    void PointerMove(std::int64_t frame, glm::vec2 position, int fingerId = kMouseId) {
        Queue(frame, {InputEventType::PointerMove, fingerId, position});
    }
    void PointerUp(std::int64_t frame, glm::vec2 position, int fingerId = kMouseId) {
        Queue(frame, {InputEventType::PointerUp, fingerId, position});
    }
    void BackKey(std::int64_t frame) { Queue(frame, {InputEventType::BackKey}); }
    void Focus(std::int64_t frame, bool focused) { Queue(frame, {InputEventType::Focus, kMouseId, {0, 0}, focused}); }
    bool Empty() const { return _events.empty(); }

    /// Hands out the events of `frame` (and any left from earlier frames) in queue order.
    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override {
        auto end = _events.upper_bound(frame);
        for (auto it = _events.begin(); it != end; ++it) out.push_back(it->second);
        _events.erase(_events.begin(), end);
    }

private:
    std::multimap<std::int64_t, InputEvent> _events;
};

}  // namespace engine
