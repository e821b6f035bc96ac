#pragma once
// InputSystem: the input moment of the frame, a runtime service. Each frame it polls the
// source, folds the events into this frame's InputState, tells the components that take
// OnFocusChanged of each focus change, and passes a quit on to the runtime.
//
//   ScriptedInput script;
//   InputSystem::Of(runtime).SetSource(&script);    // not owned; null: no input
//   runtime.Step();
//   const InputState& in = InputSystem::Of(runtime).state();
//
// Input's static accessors read the current runtime's state through this service.
#include "engine/core/FrameHook.h"
#include "engine/input/Input.h"

#include <vector>

namespace engine {

class InputSystem : public FrameHook {
public:
    explicit InputSystem(Runtime& runtime);
    /// The runtime's input, made on first use.
    static InputSystem& Of(Runtime& runtime);
    /// The current runtime's input, for a caller that holds no runtime; null without one.
    static InputSystem* Current();

    /// Input of later frames comes from `source` (not owned; null: no input).
    void SetSource(InputSource* source) { _source = source; }
    InputState& state() { return _state; }

    void RunPhase(FramePhase phase) override;

private:
    Runtime& _runtime;
    ScopedFrameHook _hook;
    InputSource* _source = nullptr;
    InputState _state;
    std::vector<InputEvent> _events;
};

}  // namespace engine
