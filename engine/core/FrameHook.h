#pragma once
// FrameHook: a service's moment of the frame. A service derives from FrameHook and keeps
// a ScopedFrameHook member, so it is called in its phase for as long as it lives:
//
//   class PhysicsWorld : public FrameHook {
//       ScopedFrameHook _hook{runtime, FramePhase::PhysicsWorldStep, *this};
//       void RunPhase(FramePhase phase) override;
//
// A header that only hooks a phase needs this one, not Runtime.h.
namespace engine {

class Runtime;

/// Frame moments that services hook into, in frame order (see Runtime::Step). Services
/// poll right after input (http, analytics); PhysicsWorldStep runs once per fixed step.
enum class FramePhase {
    Input,             ///< the input system folds this frame's events
    Services,          ///< platform services poll
    PhysicsWorldStep,  ///< 3D world, then 2D world (order keys)
    UiEvents,          ///< clicks and drags reach the UI
    Navigation,        ///< the crowd moves its agents
    Animation,         ///< animators and clip players (animation events fire)
    Effects,           ///< particles and trails, after the animation events that start them
    UiLayout,          ///< canvases lay out and rebuild their graphics
    Render,            ///< the scene renderer draws
    Count
};

class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void RunPhase(FramePhase phase) = 0;
};

/// A frame hook for as long as its owner lives: a service keeps one as a member. Hooks
/// of one phase run by ascending `order`; equal orders in the order added.
class ScopedFrameHook {
public:
    ScopedFrameHook(Runtime& runtime, FramePhase phase, FrameHook& hook, int order = 0);
    ~ScopedFrameHook();
    ScopedFrameHook(const ScopedFrameHook&) = delete;
    ScopedFrameHook& operator=(const ScopedFrameHook&) = delete;

private:
    Runtime& _runtime;
    FramePhase _phase;
    FrameHook& _hook;
};

}  // namespace engine
