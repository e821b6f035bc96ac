#pragma once
// Routine: a resumable routine as a C++20 coroutine, run by the runtime for one component.
//
//   Routine Spawner::SpawnLoop() {
//       while (true) {
//           SpawnOne();
//           co_await Seconds{0.3f};       // scaled game time: frozen at time scale 0
//       }
//   }
//   _spawning = StartRoutine(SpawnLoop());  // runs at once up to its first wait
//   StopRoutine(_spawning);
//
// Waits: NextFrame{}, EndOfFrame{}, Seconds{s} (game time), RealSeconds{s} (unscaled),
// and `co_await Other()` (runs Other at once, resumes when it ends). A component's
// routines end when it is destroyed or its object goes inactive.
#include "engine/core/RoutineFrames.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <limits>

namespace engine {

class RoutineScheduler;

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    float seconds;  ///< game seconds (scaled)
};
struct RealSeconds {
    float seconds;  ///< unscaled seconds
};

struct RoutineHandle {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t slot = kNone;
    std::uint32_t generation = 0;
    bool IsSet() const { return slot != kNone; }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = RoutineHandle::kNone;

        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Free(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            int kind;
            float seconds;
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        WaitAwaiter await_transform(NextFrame) { return {0, 0.0f}; }
        WaitAwaiter await_transform(EndOfFrame) { return {1, 0.0f}; }
        WaitAwaiter await_transform(Seconds s) { return {2, s.seconds}; }
        WaitAwaiter await_transform(RealSeconds s) { return {3, s.seconds}; }

        struct ChildAwaiter {
            Handle child;
            bool await_ready() noexcept { return !child; }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept;
            void await_resume() noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child) { return {child.Release()}; }
    };

    Routine(Routine&& other) noexcept : _handle(other.Release()) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = other.Release();
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

}  // namespace engine
