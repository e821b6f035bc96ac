/*
 * Folds a frame's events into the state before signalling quit or focus, so whoever reacts to
 * those signals already finds this frame's input there.
 */
#include "engine/input/InputSystem.h"

namespace engine {

InputSystem::InputSystem(Runtime& runtime) : _runtime(runtime), _hook(runtime, FramePhase::Input, *this) {
    _events.reserve(64);
}

void InputSystem::RunPhase(FramePhase) {
    _events.clear();
    if (_source) _source->Poll(_runtime.time().frameCount, _events);
    _state.BeginFrame(_events);
    if (_state.quitRequested) _runtime.Quit();
    for (bool focused : _state.focusChanges) _runtime.NotifyFocusChanged(focused);
}

}  // namespace engine
