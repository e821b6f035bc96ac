#pragma once
// ExitHeadlessRun: how a headless run of build/sheep ends once its results are printed.
// The settings store is saved if it holds unsaved values, the output streams are
// flushed and the process ends there, without unloading the scenes and destroying every
// object and service one by one: none of that reaches a file, and it was most of an
// exit. (The analytics outbox commits each event as it is queued; nothing waits.)
//
//   setup->PrintStateHash();
//   return ExitHeadlessRun(runtime, 0);
//
// Built with AddressSanitizer it returns `code` instead, so the full teardown runs and
// the leak check still sees the whole program. Tests keep their full teardown: they
// never come here.
#include "engine/core/Runtime.h"

namespace app {

int ExitHeadlessRun(engine::Runtime& runtime, int code);

}  // namespace app
