#pragma once
// CrashReport: a crash report file read back (CrashReportWriter.h gives its layout), for
// the next start's analytics event, --crash-report and --replay-crash.
//
//   const Result<CrashReport> report = CrashReport::Read(path);   // a failure names the file and line
//   report->backtrace ... report->recording (an input recording's text)
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CrashFrame {
    std::string module;    ///< the module's path as the crashed process saw it; "?" unknown
    std::uint64_t offset;  ///< address in the module's file (an unknown module's: absolute)
};

struct CrashReport {
    std::string buildId;
    std::string version;
    std::string arch;
    std::string reason;
    int signal = 0;
    std::int64_t frame = 0;  ///< frames completed before the crash
    std::uint64_t stateHash = 0;
    std::int64_t stateHashFrame = 0;  ///< the frame count `stateHash` is of
    std::uint32_t seed = 0;
    std::string scene;
    std::int32_t level = 0;
    bool recordingComplete = false;
    std::vector<CrashFrame> backtrace;
    std::vector<std::string> log;
    std::vector<std::string> settings;
    std::string recording;
    std::string run;      ///< the options that shaped the run ("--level 3"), for its replay
    std::string eventId;  ///< once queued: the analytics event's id

    static Result<CrashReport> Read(const std::filesystem::path& file);
    /// The same from the file's text; `name` names it in the failure.
    static Result<CrashReport> Parse(std::string_view text, const std::string& name);
};

}  // namespace engine
