// A crash report read back: what the writer wrote (in this process, without a signal)
// parses to the same fields, and a damaged report is refused naming the file and line.
#include "engine/crash/CrashReport.h"
#include "engine/crash/CrashReportWriter.h"
#include "engine/crash/LoadedModules.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace engine {
namespace {

// Returns the whole report as one string by sending it through a pipe. Nothing reads until the
// writer has returned, so the report has to fit in the pipe's buffer; a longer one would block the
// write.
std::string WrittenReport(const CrashReason& reason) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    LoadedModules::Refresh();
    EXPECT_TRUE(WriteCrashReportTo(fds[1], reason, /*fromSignal=*/false));
    // With the last write end closed, read() returns 0 once the pipe is drained. Left open, the
    // loop below would wait for more data.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    close(fds[0]);
    return text;
}

TEST(CrashReport_Read, WhatTheWriterWroteReadsBack) {
    const struct {
        CrashReason reason;
        const char* text;
    } cases[] = {
        {{.kind = CrashReason::Kind::Signal, .signal = SIGBUS, .code = 2, .address = 0x1234},
         "signal SIGBUS (code 2, address 0x1234)"},
        {{.kind = CrashReason::Kind::Signal, .signal = SIGSEGV, .fromProcess = 77},
         "signal SIGSEGV (sent by process 77)"},
        {{.kind = CrashReason::Kind::Exception, .text = "std::bad_alloc: std::bad_alloc"},
         "exception std::bad_alloc: std::bad_alloc"},
        {{.kind = CrashReason::Kind::Stall}, "stall: no frame for 5 s in the foreground"},
    };
    // The run is given a pointer to this local, so it has to stay alive while reports are being
    // written.
    ChunkedText recording;
    recording.Append("0 0 -1 1.5 2.25 1\n");
    CrashHandler::SetRun({.seed = 9, .options = "--scene GameScene", .settings = "a\nb", .recording = &recording});
    CrashHandler::SetPlace("GameScene", 1);
    CrashHandler::SetStateHash(0, 0x0123456789abcdefULL);
    // The run, place and state hash stay the same for all cases; only the reason changes, so each
    // report must carry the same fields beside a different reason line. The settings text "a\nb"
    // must come back as two entries, split at the newline.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<CrashReport> report = CrashReport::Parse(WrittenReport(c.reason), "test.report");
        ASSERT_TRUE(report) << report.error();
        EXPECT_EQ(report->reason, c.text);
        EXPECT_EQ(report->stateHash, 0x0123456789abcdefULL);
        EXPECT_EQ(report->seed, 9u);
        EXPECT_EQ(report->run, "--scene GameScene");
        EXPECT_EQ(report->settings, (std::vector<std::string>{"a", "b"}));
        // Searched for rather than compared whole, so the test does not depend on what else the
        // section holds.
        EXPECT_NE(report->recording.find("0 0 -1 1.5 2.25 1\n"), std::string::npos);
        EXPECT_FALSE(report->backtrace.empty());
    }
    // Replaces the run so that the handler no longer holds the pointer to `recording`, which dies
    // on return.
    CrashHandler::SetRun({});
}

// The number in the message is the line where parsing stopped. "frame: many" is the second line,
// so the error says 2; an empty text has no line and says 0. A missing recording section is told
// at the last line read, 2 in the case with "frame: 3".
TEST(CrashReport_Read, DamagedReportIsRefusedNamingTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "x.report:0: empty file"},
        {"crash\n", "x.report:1: not a crash report (expected \"sheep-crash-report 1\")"},
        {"sheep-crash-report 1\nframe: many\nrecording:\nx\n", "x.report:2: 'frame': not a number: 'many'"},
        {"sheep-crash-report 1\nbacktrace:\n  libc.so.6 12\nrecording:\nx\n",
         "x.report:3: backtrace: expected \"<module> 0x<offset>\""},
        {"sheep-crash-report 1\nframe: 3\n", "x.report:2: no recording section (the report was cut off)"},
        {"sheep-crash-report 1\njust words\n", "x.report:2: expected \"<key>: <value>\" or a section"},
    };
    for (const auto& c : cases) {
        const Result<CrashReport> report = CrashReport::Parse(c.text, "x.report");
        ASSERT_FALSE(report) << c.text;
        EXPECT_EQ(report.error(), c.error);
    }
}

}  // namespace
}  // namespace engine
