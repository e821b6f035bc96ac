#pragma once
// CaptureBacktrace: the return addresses of the calling thread's stack, innermost first,
// through the unwinder's _Unwind_Backtrace (libgcc on Linux, the NDK's on Android). Safe
// enough in a signal handler once it has run once in normal context (WarmUpBacktrace),
// which makes the unwinder load and cache what it allocates for.
//
//   std::uintptr_t pcs[64];
//   const int n = CaptureBacktrace(pcs, 64, /*fromSignal=*/true);
#include <cstdint>

namespace engine {

/// With `fromSignal`, the frames up to the one the signal interrupted are left out (the
/// handler's own). Each address is the call's own instruction (a return address less
/// one), so it symbolises to the calling line.
int CaptureBacktrace(std::uintptr_t* pcs, int capacity, bool fromSignal);
void WarmUpBacktrace();

}  // namespace engine
