#pragma once
// RoutineScheduler: the runtime's table of running routines and what each waits for.
// Components start and stop routines through Component::StartRoutine/StopRoutine; the
// runtime resumes them at their moments of the frame (see Runtime::Step).
#include "engine/core/Routine.h"

#include <coroutine>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Component& owner);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return _running; }
    /// The component a running routine belongs to, or null.
    const Component* OwnerOf(std::uint32_t slot) const;

    /// Resumes routines waiting a frame and those whose seconds have run out.
    void ResumeFrameWaits(std::int64_t frame, double gameTime, double unscaledTime);
    void ResumeEndOfFrame();

    // Used by the awaiters in Routine.h.
    std::coroutine_handle<> Wait(std::uint32_t slot, int kind, float seconds);
    std::coroutine_handle<> StartChild(std::uint32_t parent, Routine::Handle child);
    std::coroutine_handle<> Finish(std::uint32_t slot);
    /// The frame and clocks that new waits count from (the runtime sets them each frame).
    void SetFrame(std::int64_t frame, double gameTime, double unscaledTime);

private:
    struct Slot {
        Routine::Handle handle;
        std::uint32_t generation = 0;
        Component* owner = nullptr;
        std::uint32_t parent = RoutineHandle::kNone;
        std::uint32_t child = RoutineHandle::kNone;
        bool used = false;
        bool stopRequested = false;
    };
    struct Waiting {
        std::uint32_t slot;
        std::uint32_t generation;
        double wakeAt;
        std::int64_t frame;
    };

    std::uint32_t Allocate(Routine::Handle h, Component& owner);
    void Release(std::uint32_t slot);
    void Kill(std::uint32_t slot);
    void Resume(const Waiting& w);
    /// The outermost routine in `index`'s chain that was asked to stop, or kNone.
    std::uint32_t StoppedAncestor(std::uint32_t index) const;
    bool Current(const Waiting& w) const { return _slots[w.slot].used && _slots[w.slot].generation == w.generation; }

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<Waiting> _nextFrame, _endOfFrame, _timed, _realTimed, _resuming;
    std::size_t _running = 0;
    std::uint32_t _active = RoutineHandle::kNone;  // the routine executing now
    // Frame the waits queued now belong to: the one running, or between frames the last
    // one run (-1 before the first), so a wait always resumes in a later frame.
    std::int64_t _frame = -1;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
};

}  // namespace engine
