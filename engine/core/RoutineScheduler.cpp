/*
 * Runs coroutines for components from a table of slots, each holding a coroutine frame and its
 * links to the routine awaiting it and the one it awaits. Start resumes a routine until an awaiter
 * calls Wait, StartChild or Finish, and the handle these return is what runs next; a no-op handle
 * gives control back to Resume. Waits are queued as slot and generation, so an entry whose routine
 * has ended is dropped instead of resumed. The frame's owner calls SetFrame first, then
 * ResumeFrameWaits, then ResumeEndOfFrame.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/CallMoment.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <utility>

namespace engine {

// Awaiters: they hand the suspended routine to its scheduler, which decides what runs next.

std::coroutine_handle<> Routine::promise_type::WaitAwaiter::await_suspend(Handle h) noexcept {
    return h.promise().scheduler->Wait(h.promise().slot, kind, seconds);
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) noexcept {
    // The awaiter's child was already released from its Routine object, so from here the scheduler
    // owns the frame and must destroy it.
    return parent.promise().scheduler->StartChild(parent.promise().slot, child);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    return h.promise().scheduler->Finish(h.promise().slot);
}

void Routine::promise_type::unhandled_exception() {
    // The routine ends at its final point; the routine awaiting it and the frame go on.
    const Component* owner = scheduler ? scheduler->OwnerOf(slot) : nullptr;
    LogContained(
        LogTag::Core, [owner] { return owner ? PathOf(*owner) : std::string("?"); }, "routine step");
}

RoutineScheduler::RoutineScheduler() {
    _slots.reserve(256);
    for (auto* list : {&_nextFrame, &_endOfFrame, &_timed, &_realTimed, &_resuming}) list->reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    // Only outermost routines are killed here, as Kill takes their children along. The owners must
    // still exist, because Release lowers a count in them.
    for (std::uint32_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].used && _slots[i].parent == RoutineHandle::kNone) Kill(i);
}

std::uint32_t RoutineScheduler::Allocate(Routine::Handle h, Component& owner) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = std::uint32_t(_slots.size());
        _slots.emplace_back();
    }
    // The generation is left as it is: resetting it would let handles from the slot's earlier use
    // match again. Growing _slots may move every Slot, so callers keep the index, not a reference.
    Slot& s = _slots[index];
    s.handle = h;
    s.owner = &owner;
    s.parent = s.child = RoutineHandle::kNone;
    s.used = true;
    s.stopRequested = false;
    h.promise().scheduler = this;
    h.promise().slot = index;
    ++owner._routineCount;
    ++_running;
    return index;
}

void RoutineScheduler::Release(std::uint32_t index) {
    Slot& s = _slots[index];
    --s.owner->_routineCount;
    --_running;
    s.used = false;
    s.handle = {};
    // Makes old handles and queued waits stale: a handle {3, 0} no longer matches once slot 3 is
    // at generation 1, even when the slot is in use again.
    ++s.generation;
    _free.push_back(index);
}

void RoutineScheduler::Kill(std::uint32_t index) {
    Slot& s = _slots[index];
    if (!s.used) return;
    // The child goes first, since its frame is awaited from inside this one and its link points
    // back here.
    if (s.child != RoutineHandle::kNone) Kill(s.child);
    if (s.parent != RoutineHandle::kNone) _slots[s.parent].child = RoutineHandle::kNone;
    Routine::Handle h = s.handle;
    // The slot is released before the frame is destroyed, so destructors of the routine's locals
    // that ask about it find it already ended.
    Release(index);
    h.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component& owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const std::uint32_t index = Allocate(h, owner);
    // Taken before the first resume, because the routine may finish in it and free the slot; the
    // handle returned then simply reads as not running.
    const RoutineHandle handle{index, _slots[index].generation};
    Resume({index, handle.generation, 0.0, _frame});
    return handle;
}

const Component* RoutineScheduler::OwnerOf(std::uint32_t slot) const {
    return slot < _slots.size() && _slots[slot].used ? _slots[slot].owner : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.IsSet() && handle.slot < _slots.size() && _slots[handle.slot].used &&
           _slots[handle.slot].generation == handle.generation;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    // A routine (or the parent of one) that is executing right now cannot be destroyed
    // under its own feet: it ends at its next wait.
    for (std::uint32_t s = _active; s != RoutineHandle::kNone; s = _slots[s].parent)
        if (s == handle.slot) {
            _slots[s].stopRequested = true;
            return;
        }
    Kill(handle.slot);
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner._routineCount == 0) return;
    for (std::uint32_t i = 0; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        // Children share their parent's owner and end with it, so stopping the outermost ones is
        // enough.
        if (s.used && s.owner == &owner && s.parent == RoutineHandle::kNone) Stop({i, s.generation});
    }
}

std::uint32_t RoutineScheduler::StoppedAncestor(std::uint32_t index) const {
    std::uint32_t top = RoutineHandle::kNone;
    for (std::uint32_t s = index; s != RoutineHandle::kNone; s = _slots[s].parent)
        if (_slots[s].stopRequested) top = s;
    return top;
}

std::coroutine_handle<> RoutineScheduler::Wait(std::uint32_t index, int kind, float seconds) {
    _active = RoutineHandle::kNone;
    if (const std::uint32_t stopped = StoppedAncestor(index); stopped != RoutineHandle::kNone) {
        Kill(stopped);
        return std::noop_coroutine();
    }
    const Waiting w{index, _slots[index].generation, 0.0, _frame};
    switch (kind) {
        case 0: _nextFrame.push_back(w); break;
        case 1: _endOfFrame.push_back(w); break;
        // The wake time counts from the current frame's clock: at game time 2.0, a wait of 0.3 is
        // due in the first later frame whose clock reaches 2.3. A wait of zero still takes until a
        // later frame.
        case 2: _timed.push_back({w.slot, w.generation, _gameTime + seconds, _frame}); break;
        default: _realTimed.push_back({w.slot, w.generation, _unscaledTime + seconds, _frame}); break;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> RoutineScheduler::StartChild(std::uint32_t parent, Routine::Handle child) {
    const std::uint32_t index = Allocate(child, *_slots[parent].owner);
    _slots[index].parent = parent;
    _slots[parent].child = index;
    _active = index;
    // Returning the handle runs the child at once in place of the suspended parent, without a
    // nested resume on the stack.
    return child;
}

std::coroutine_handle<> RoutineScheduler::Finish(std::uint32_t index) {
    const std::uint32_t parent = _slots[index].parent;
    if (parent != RoutineHandle::kNone) _slots[parent].child = RoutineHandle::kNone;
    // Copied because Release clears the slot's handle, which is still needed to destroy the frame.
    Routine::Handle h = _slots[index].handle;
    _slots[index].parent = RoutineHandle::kNone;
    Release(index);
    h.destroy();  // legal: the routine is suspended at its final point
    if (parent == RoutineHandle::kNone) {
        _active = RoutineHandle::kNone;
        return std::noop_coroutine();
    }
    // A stop asked for while the child ran takes effect here, before the parent would go on.
    if (const std::uint32_t stopped = StoppedAncestor(parent); stopped != RoutineHandle::kNone) {
        Kill(stopped);
        _active = RoutineHandle::kNone;
        return std::noop_coroutine();
    }
    _active = parent;
    return _slots[parent].handle;
}

void RoutineScheduler::Resume(const Waiting& w) {
    // A routine resumed earlier in the same pass may have stopped this one, so each entry is
    // checked just before its turn.
    if (!Current(w)) return;
    _active = w.slot;
    Routine::Handle h = _slots[w.slot].handle;
    h.resume();
    _active = RoutineHandle::kNone;
}

void RoutineScheduler::ResumeFrameWaits(std::int64_t frame, double gameTime, double unscaledTime) {
    _frame = frame;
    _gameTime = gameTime;
    _unscaledTime = unscaledTime;
    _resuming.clear();
    // Waits queued during this frame resume in a later one. Clocks sum float steps, so
    // "due" allows a microsecond of rounding (0.1 s is five frames of 0.02 s).
    auto take = [&](std::vector<Waiting>& list, auto due) {
        // Due entries move to _resuming and the others close up in place, in their order. Nothing
        // is resumed until all three lists are sorted out, as a resumed routine may add to them.
        std::size_t kept = 0;
        for (const Waiting& w : list) {
            if (!Current(w)) continue;
            if (w.frame < frame && due(w)) _resuming.push_back(w);
            else
                list[kept++] = w;
        }
        list.resize(kept);
    };
    take(_nextFrame, [](const Waiting&) { return true; });
    take(_timed, [&](const Waiting& w) { return w.wakeAt <= gameTime + 1e-6; });
    take(_realTimed, [&](const Waiting& w) { return w.wakeAt <= unscaledTime + 1e-6; });
    for (std::size_t i = 0; i < _resuming.size(); ++i) Resume(_resuming[i]);
}

void RoutineScheduler::ResumeEndOfFrame() {
    _resuming.clear();
    // The swap leaves _endOfFrame empty, so a routine that waits for the end of frame again is
    // queued for the next pass instead of looping in this one.
    std::swap(_resuming, _endOfFrame);
    for (std::size_t i = 0; i < _resuming.size(); ++i) Resume(_resuming[i]);
}

void RoutineScheduler::SetFrame(std::int64_t frame, double gameTime, double unscaledTime) {
    // Set before any routine can start in the frame: one started in frame 5 that waits a frame is
    // stamped 5 and resumes in 6. With the old stamp 4 it would resume within frame 5.
    _frame = frame;
    _gameTime = gameTime;
    _unscaledTime = unscaledTime;
}

}  // namespace engine
