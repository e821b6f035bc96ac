#pragma once
// WriteThroughNull: a real fault for the crash handler's tests, a store through a null
// pointer (SIGSEGV, code SEGV_MAPERR, address 0).
//
//   InstallTheHandler();
//   engine::testing::WriteThroughNull();  // the handler's report, then the signal's end
//
// UBSan's null check is off here: with halt_on_error it would end the process its own
// way (exit 1) before the store, and no signal would reach the handler.

namespace engine::testing {

[[gnu::noinline]] __attribute__((no_sanitize("null"))) inline void WriteThroughNull() {
    // The pointer itself is volatile, so the compiler cannot see the null and drop the store.
    static int* volatile nowhere = nullptr;
    *nowhere = 1;
}

}  // namespace engine::testing
