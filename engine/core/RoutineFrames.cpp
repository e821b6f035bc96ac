#include "engine/core/RoutineFrames.h"

#include <array>
#include <new>

namespace engine::RoutineFrames {

namespace {

constexpr std::size_t kClasses = kLargest / kGranule;

struct FreeFrame {
    FreeFrame* next;
};

// Per thread, so no locking; the kept frames go back to the heap when the thread ends.
struct Cache {
    std::array<FreeFrame*, kClasses> heads{};
    ~Cache() {
        for (FreeFrame*& head : heads)
            while (head) {
                FreeFrame* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
    }
};

thread_local Cache cache;

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* Allocate(std::size_t size) {
    if (!kKeepsFrames || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    if (FreeFrame* frame = cache.heads[c]) {
        cache.heads[c] = frame->next;
        return frame;
    }
    // The whole class size, so a frame can serve any size of its class later.
    return ::operator new((c + 1) * kGranule);
}

void Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!kKeepsFrames || size == 0 || size > kLargest) {
        ::operator delete(frame);
        return;
    }
    const std::size_t c = ClassOf(size);
    cache.heads[c] = new (frame) FreeFrame{cache.heads[c]};
}

}  // namespace engine::RoutineFrames
