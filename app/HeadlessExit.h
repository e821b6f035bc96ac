#pragma once
// ExitHeadlessRun: how a headless run of build/sheep ends once its results are printed.
// The stores are flushed (unsaved settings saved, outbox events waiting in memory moved
// to its file), every database's journal is merged into its file, the output streams
// are flushed, and the process ends there, without unloading the scenes and destroying
// every object and service one by one: none of that reaches a file, and it was most of
// an exit.
//
//   setup->PrintStateHash();
//   return ExitHeadlessRun(runtime, 0);
//
// Built with AddressSanitizer it returns `code` instead, so the full teardown runs and
// the leak check still sees who owns what. Tests never come here.

namespace engine {
class Runtime;
}

namespace app {

int ExitHeadlessRun(engine::Runtime& runtime, int code);

}  // namespace app
