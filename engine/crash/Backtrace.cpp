#include "engine/crash/Backtrace.h"

#include <unwind.h>

namespace engine {
namespace {

struct Walk {
    std::uintptr_t* pcs;
    int capacity;
    int count = 0;
    bool skipping;
};

_Unwind_Reason_Code AddFrame(_Unwind_Context* context, void* data) {
    auto& walk = *static_cast<Walk*>(data);
    int beforeInstruction = 0;
    std::uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (pc == 0) return _URC_END_OF_STACK;
    // The interrupted frame's address is the faulting instruction itself; every other
    // is a return address, one past its call.
    if (walk.skipping) {
        if (!beforeInstruction) return _URC_NO_REASON;
        walk.skipping = false;
    }
    if (!beforeInstruction) --pc;
    walk.pcs[walk.count++] = pc;
    return walk.count == walk.capacity ? _URC_END_OF_STACK : _URC_NO_REASON;
}

}  // namespace

int CaptureBacktrace(std::uintptr_t* pcs, int capacity, bool fromSignal) {
    if (capacity <= 0) return 0;
    Walk walk{pcs, capacity, 0, fromSignal};
    _Unwind_Backtrace(AddFrame, &walk);
    if (walk.skipping) {
        // No frame was marked as the signal's (an unwinder without signal frames): all of them.
        walk = Walk{pcs, capacity, 0, false};
        _Unwind_Backtrace(AddFrame, &walk);
    }
    return walk.count;
}

void WarmUpBacktrace() {
    std::uintptr_t pcs[4];
    CaptureBacktrace(pcs, 4, false);
}

}  // namespace engine
