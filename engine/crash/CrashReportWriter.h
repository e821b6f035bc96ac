#pragma once
// The crash report's text, written from a signal handler: CrashHandler's half that
// keeps what the report tells of the run and formats it (static buffers, write(2) only).
//
// The report, line by line ("key: value", then the sections, the recording last):
//   sheep-crash-report 1
//   build_id: 3f0c...      version: 1.0.0      arch: x86_64
//   reason: signal SIGSEGV (code 1, address 0x0)   | exception <type>: <what> | stall ...
//   signal: 11             (0 for an exception or a stall)
//   frame: 812             frames completed; the fault came in the next one
//   state_hash: 00ab...    of the state the first state_hash_frame frames left
//   state_hash_frame: 809  (not every frame is hashed: CrashHandler::kStateHashShare)
//   seed: 7   run: --level 3   scene: Level-3   level: 3   recording_complete: yes
//   backtrace:             "  <module path> 0x<offset in its file>", innermost first
//   log:                   "  <line>", the last LogHistory::kLines
//   settings:              "  <line>" of the store as the run began (SettingsDump's lines)
//   recording:             the run's input as an input recording ("sheep-input 1", "frames N", events)
#include "engine/crash/CrashHandler.h"

#include <cstdint>

namespace engine {

struct CrashReason {
    enum class Kind { Signal, Exception, Stall };
    Kind kind = Kind::Signal;
    int signal = 0;
    int code = 0;                ///< si_code
    std::uintptr_t address = 0;  ///< si_addr of a fault
    int fromProcess = 0;         ///< the sender of a signal sent with kill(2), else 0
    const char* text = nullptr;  ///< the exception's type and message
};

/// Normal context: the folder's file numbers (dropping the oldest down to room for one
/// more), the version, the build id.
void PrepareCrashReports(const CrashHandlerConfig& config);
void SetCrashFrame(std::int64_t frames);
/// Writes one report into the folder (".partial", renamed ".report" when whole), or to
/// stderr when the folder takes none. Async-signal-safe.
void WriteCrashReport(const CrashReason& reason, bool fromSignal);
/// The report's text to `fd`; false when a write failed. Async-signal-safe.
bool WriteCrashReportTo(int fd, const CrashReason& reason, bool fromSignal);
/// "SIGSEGV"..., or null for a signal the report does not name.
const char* SignalName(int signal);

}  // namespace engine
