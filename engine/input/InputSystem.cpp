/*
 * Once per Input phase, refills one reused event list from the source, folds it into the state,
 * then acts on the quit and focus changes found there.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Runtime.h"

namespace engine {

InputSystem::InputSystem(Runtime& runtime) : _runtime(runtime), _hook(runtime, FramePhase::Input, *this) {
    _events.reserve(64);
}

InputSystem& InputSystem::Of(Runtime& runtime) { return Service<InputSystem>(runtime); }

InputSystem* InputSystem::Current() { return CurrentService<InputSystem>(); }

void InputSystem::RunPhase(FramePhase) {
    _events.clear();
    if (_source) _source->Poll(_runtime.time().frameCount, _events);
    // Runs even without a source: the cleared list gives a frame with no events.
    _state.BeginFrame(_events);
    if (_state.quitRequested) _runtime.Quit();
    for (bool focused : _state.focusChanges) _runtime.NotifyFocusChanged(focused);
}

}  // namespace engine
