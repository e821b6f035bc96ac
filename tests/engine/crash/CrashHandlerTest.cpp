// The crash handler in a child process per case (it is process-wide and the process
// dies): the report it leaves, where it goes when the folder takes none, the handler
// that was there before, a second fault inside the handler, and the cap on reports.
#include "engine/core/ChunkedText.h"
#include "engine/core/Log.h"
#include "engine/crash/CrashHandler.h"
#include "engine/crash/CrashReport.h"
#include "engine/crash/CrashReportFiles.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/Unprivileged.h"
#include "tests/support/WriteThroughNull.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own fault handlers would end the children their way (exit 1)
// instead of the signal's default action these cases look for.
extern "C" const char* __asan_default_options() {
    // The sanitizer looks this function up by its exact name at start-up, hence the C linkage.
    return "handle_segv=0:handle_sigbus=0:handle_abort=0:handle_sigill=0:handle_sigfpe=0";
}
#endif

namespace engine {
namespace {

using testing::TempDir;
using testing::WriteThroughNull;

struct ChildEnd {
    int signal = 0;  ///< the signal that ended it, 0 if it exited
    std::string err;
};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `body` in a child; its stderr comes back through a pipe (which no file size
// limit of the child's reaches).
ChildEnd RunChild(const std::function<void()>& body) {
    // The pipe is made before the fork so that both processes hold its two ends. Each then closes
    // the one it does not use.
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        body();
        // Ends the child at once, without the exit handlers and the rest of the test run it
        // inherited from the parent.
        _exit(0);
    }
    // The parent must drop its own write end, or the read loop below would wait forever for an end
    // of file.
    close(fds[1]);
    ChildEnd end;
    char buffer[4096];
    // Read to the end before waiting for the child: a child with more to say than the pipe can
    // hold would block in its write, and the parent in waitpid.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) end.err.append(buffer, std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

// What every child's run has for its report to tell.
void InstallInto(const std::filesystem::path& folder) {
    // Static because the handler is given its address and needs it when the fault comes, after
    // this function has returned.
    static ChunkedText recording;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);  // a read-only one is there already
    recording.Append("3 0 -1 10 20 1\n");
    CrashHandler::Install({.folder = folder, .version = "9.9.9"});
    CrashHandler::SetRun(
        {.seed = 42, .options = "--level 3", .settings = R"({"key": "coins"})", .recording = &recording});
    CrashHandler::SetPlace("Level-3", 3);
    // A hash for an earlier frame. The one given for frame 7 below must take its place in the
    // report, which the first test checks as 0xbeef and not 0xfeed.
    CrashHandler::SetStateHash(5, 0xfeedULL);
    CrashHandler::FrameCompleted(7, [] { return std::uint64_t(0xbeef); });
    Log::Info(LogTag::Core, "the last line before the fault");
}

// Leaves out reports in other states, so a count of 1 means one finished report.
std::vector<CrashReportEntry> Written(const std::filesystem::path& folder) {
    auto entries = ListCrashReports(folder);
    std::erase_if(entries, [](const CrashReportEntry& e) { return e.state != CrashReportState::Written; });
    return entries;
}

TEST(CrashHandler_Report, TellsTheRunAndDiesWithTheSignal) {
    TempDir dir;
    const ChildEnd end = RunChild([&] {
        InstallInto(dir.path() / "data");
        WriteThroughNull();
    });
    // The handler must not swallow the fault: the parent has to see the signal itself and not an
    // ordinary exit.
    EXPECT_EQ(end.signal, SIGSEGV);
    const auto written = Written(dir.path() / "data");
    ASSERT_EQ(written.size(), 1u);
    const Result<CrashReport> report = CrashReport::Read(written[0].path);
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(report->reason, "signal SIGSEGV (code 1, address 0x0)");
    EXPECT_EQ(report->signal, SIGSEGV);
    EXPECT_EQ(report->version, "9.9.9");
    EXPECT_EQ(report->buildId.size(), 40u);
    EXPECT_EQ(report->frame, 7);
    // The first completed frame is always hashed.
    EXPECT_EQ(report->stateHash, 0xbeefULL);
    EXPECT_EQ(report->stateHashFrame, 7);
    EXPECT_EQ(report->seed, 42u);
    EXPECT_EQ(report->run, "--level 3");
    EXPECT_EQ(report->scene, "Level-3");
    EXPECT_EQ(report->level, 3);
    EXPECT_TRUE(report->recordingComplete);
    // The recorded line comes after a header whose frame count, 7, is the last frame completed, so
    // the text stands as a whole recording.
    EXPECT_EQ(report->recording, "sheep-input 1\nframes 7\n3 0 -1 10 20 1\n");
    EXPECT_EQ(report->settings, std::vector<std::string>{"{\"key\": \"coins\"}"});
    ASSERT_FALSE(report->log.empty());
    EXPECT_EQ(report->log.back(), "INFO: core: the last line before the fault");
    // The innermost frame is the faulting function, in this test's own program.
    ASSERT_FALSE(report->backtrace.empty());
    EXPECT_NE(report->backtrace[0].module.find("crash_tests"), std::string::npos) << report->backtrace[0].module;
}

TEST(CrashHandler_Report, UncaughtExceptionWritesOneReportWithItsTypeAndMessage) {
    TempDir dir;
    const ChildEnd end = RunChild([&] {
        InstallInto(dir.path());
        // An exception that leaves a thread's function goes straight to std::terminate. On the
        // main thread the test framework inherited through the fork could catch it first.
        std::thread([] { throw std::out_of_range("index 7 past the end"); }).join();
    });
    EXPECT_EQ(end.signal, SIGABRT);
    const auto written = Written(dir.path());
    ASSERT_EQ(written.size(), 1u) << "the abort after std::terminate wrote a second report";
    const Result<CrashReport> report = CrashReport::Read(written[0].path);
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(report->reason, "exception std::out_of_range: index 7 past the end");
    // The report was made for the exception, so it holds no signal, although the process then dies
    // of SIGABRT. That abort reaches the handler as well and must not add a second report.
    EXPECT_EQ(report->signal, 0);
}

// The handler found installed before ours, for the chain cases.
struct sigaction g_marker {};
// A global because a plain signal handler is given nothing but the signal number.
int g_markerFd = -1;

// Calls write directly, since buffered output is not allowed in a signal handler. The 8 is the
// length of "chained" with its newline.
void MarkAndReturn(int) { [[maybe_unused]] const ssize_t n = write(g_markerFd, "chained\n", 8); }
void FaultAgain(int) { WriteThroughNull(); }

struct ChainCase {
    const char* name;
    void (*previous)(int);
    // Whether the earlier handler leaves its line in the marker file. The one that faults writes
    // nothing, so the file stays empty.
    bool marks;
};

TEST(CrashHandler_Chain, PreviousHandlerRunsAndTheProcessStillDies) {
    const ChainCase cases[] = {
        {"a handler that returns", MarkAndReturn, true},
        {"a handler that faults inside ours", FaultAgain, false},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto marker = dir.path() / "marker";
        const ChildEnd end = RunChild([&] {
            g_markerFd = open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            g_marker.sa_handler = c.previous;
            // Must come before InstallInto, so that the crash handler finds this one in place and
            // has something to chain to.
            sigaction(SIGSEGV, &g_marker, nullptr);
            InstallInto(dir.path() / "data");
            WriteThroughNull();
        });
        EXPECT_EQ(end.signal, SIGSEGV);
        // One finished report in both cases, so the report must be complete before the earlier
        // handler gets its turn, and the second fault must not start another.
        EXPECT_EQ(Written(dir.path() / "data").size(), 1u);
        EXPECT_EQ(ReadText(marker), c.marks ? "chained\n" : "");
    }
}

TEST(CrashHandler_Folder, FullFolderSendsTheReportToStderr) {
    TempDir dir;
    const ChildEnd end = RunChild([&] {
        InstallInto(dir.path() / "data");
        // Files may grow to 512 bytes: the report's start fits, the rest meets a full disk.
        signal(SIGXFSZ, SIG_IGN);
        // Set after the install, so that only what is written at crash time meets the limit. With
        // SIGXFSZ ignored, a write past 512 bytes fails with an error instead of killing the
        // child.
        const rlimit limit{512, 512};
        setrlimit(RLIMIT_FSIZE, &limit);
        WriteThroughNull();
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    EXPECT_TRUE(ListCrashReports(dir.path() / "data").empty()) << "a cut-off report was left";
    EXPECT_NE(end.err.find("no crash report file could be written in"), std::string::npos) << end.err;
    EXPECT_NE(end.err.find("sheep-crash-report 1\n"), std::string::npos);
    // The recording comes late in the report, so finding it shows that stderr got the whole text
    // and not just the part that failed to fit in the file.
    EXPECT_NE(end.err.find("\nrecording:\nsheep-input 1\nframes 7\n"), std::string::npos);
}

TEST(CrashHandler_Folder, ReadOnlyFolderSendsTheReportToStderr) {
    TempDir dir(testing::ChildTempRoot());
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    testing::GiveToChildUser(dir.path());
    // The owner may list and enter the folder but not create files in it. Root would not be held
    // back by this, which is why the case runs unprivileged.
    std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string skip;
    const std::string fault = testing::RunUnprivileged(
        dir.path(),
        [&]() -> std::string {
            // A second child inside the unprivileged run, because the crash ends its process and
            // something must be left to check the result.
            const ChildEnd end = RunChild([&] {
                InstallInto(data);
                WriteThroughNull();
            });
            if (end.signal != SIGSEGV) return "ended by signal " + std::to_string(end.signal);
            if (end.err.find("sheep-crash-report 1\n") == std::string::npos) return "no report on stderr: " + end.err;
            // An empty string means success here, as RunUnprivileged hands the callback's text
            // back to the test.
            return ListCrashReports(data).empty() ? "" : "a file was written";
        },
        skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(fault, "");
}

TEST(CrashHandler_Folder, KeepsTheNewestReportsAndDropsCutOffOnes) {
    TempDir dir;
    // Opening a file for output creates it, and the stream closes it at once, so these reports are
    // empty. Only their names matter.
    const auto touch = [](const std::filesystem::path& file) { const std::ofstream made(file); };
    for (std::int64_t n = 1; n <= 6; ++n)
        touch(CrashReportFiles::PathOf(dir.path(), n, n == 2 ? CrashReportState::Queued : CrashReportState::Written));
    touch(CrashReportFiles::PathOf(dir.path(), 7, CrashReportState::Partial));
    const ChildEnd end = RunChild([&] {
        InstallInto(dir.path());
        std::abort();
    });
    EXPECT_EQ(end.signal, SIGABRT);
    std::vector<std::int64_t> numbers;
    for (const CrashReportEntry& e : ListCrashReports(dir.path())) numbers.push_back(e.number);
    // The new report gets 8, one past the highest number in use, even though that 7 was a cut-off
    // one. The cut-off report goes, and of the rest the newest five stay. Number 2 is dropped with
    // 1, so being queued does not protect an old report.
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{3, 4, 5, 6, 8}));
}

}  // namespace
}  // namespace engine
