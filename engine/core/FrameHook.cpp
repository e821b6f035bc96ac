#include "engine/core/FrameHook.h"

#include "engine/core/Runtime.h"

namespace engine {

ScopedFrameHook::ScopedFrameHook(Runtime& runtime, FramePhase phase, FrameHook& hook, int order)
    : _runtime(runtime), _phase(phase), _hook(hook) {
    _runtime.AddFrameHook(phase, &hook, order);
}

ScopedFrameHook::~ScopedFrameHook() { _runtime.RemoveFrameHook(_phase, &_hook); }

}  // namespace engine
