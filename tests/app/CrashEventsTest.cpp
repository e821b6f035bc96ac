// A crash report left in the data directory becomes one `crash` event at the next start,
// stays (as queued) until that event has left the outbox, and then goes.
#include "app/CrashEvents.h"

#include "engine/core/Log.h"
#include "engine/crash/CrashReportFiles.h"
#include "statistics/AnalyticsBackend.h"
#include "statistics/AnalyticsOutbox.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace app {
namespace {

using engine::CrashReportFiles;
using engine::CrashReportState;
using engine::testing::TempDir;

// The fixture report has six backtrace frames, while the event expected below carries five, so the
// last one (0x30) shows that the list is cut. The "?" frame stands for an address with no module
// path. The "recording:" section matters too: the second test's report lacks one and is refused
// for it.
constexpr const char* kReport =
    "sheep-crash-report 1\n"
    "build_id: 0a1b\nversion: 1.0.0\narch: x86_64\n"
    "reason: signal SIGSEGV (code 1, address 0x0)\nsignal: 11\nframe: 812\n"
    "state_hash: 00000000000000ff\nstate_hash_frame: 800\nseed: 3\nrun: --scene GameScene\n"
    "scene: Level-2\nlevel: 2\nrecording_complete: yes\n"
    "backtrace:\n"
    "  /opt/sheep/sheep 0x1f04ea\n  /lib/libc.so.6 0x27249\n  /opt/sheep/sheep 0x10\n"
    "  /opt/sheep/sheep 0x20\n  ? 0x7f0000001000\n  /opt/sheep/sheep 0x30\n"
    "log:\n  INFO: core: started\n"
    "settings:\n"
    "recording:\nsheep-input 1\nframes 812\n";

// Reads the outbox file through the static ReadAll, so the tests need no open outbox of their own.
std::vector<statistics::OutboxEvent> Queued(const std::filesystem::path& dir) {
    const engine::Result<std::vector<statistics::OutboxEvent>> events =
        statistics::AnalyticsOutbox::ReadAll(dir / statistics::AnalyticsOutbox::kFileName);
    if (!events) {
        // ADD_FAILURE rather than ASSERT, which cannot be used in a function that returns a value.
        // The empty list returned next would satisfy a caller expecting no events, but the test
        // has already failed by then.
        ADD_FAILURE() << events.error();
        return {};
    }
    return *events;
}

TEST(CrashEvents, ReportBecomesOneEventAndStaysUntilItIsSent) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the whole report is on disk
    // before it is looked for.
    std::ofstream(CrashReportFiles::PathOf(dir.path(), 4, CrashReportState::Written)) << kReport;
    QueueCrashEvents(dir.path());
    QueueCrashEvents(dir.path());  // the next start finds it queued: no second event
    auto events = Queued(dir.path());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].service, statistics::AnalyticsBackend::kAppMetrica);
    EXPECT_EQ(events[0].name, "crash");
    // Compared as parsed JSON, so key order and spacing do not matter. Each frame is the file name
    // of its module, a plus and the offset: "/lib/libc.so.6 0x27249" becomes "libc.so.6+0x27249".
    EXPECT_EQ(nlohmann::json::parse(events[0].params),
              nlohmann::json({{"build_id", "0a1b"},
                              {"reason", "signal SIGSEGV (code 1, address 0x0)"},
                              {"top_frames", "sheep+0x1f04ea libc.so.6+0x27249 sheep+0x10 sheep+0x20 ?+0x7f0000001000"},
                              {"frame", 812}}));
    // The number 4 stays the same while the state changes: the report moves from its Written path
    // to its Queued one.
    const auto queued = CrashReportFiles::PathOf(dir.path(), 4, CrashReportState::Queued);
    EXPECT_TRUE(std::filesystem::exists(queued));
    EXPECT_FALSE(std::filesystem::exists(CrashReportFiles::PathOf(dir.path(), 4, CrashReportState::Written)));

    // Sent: the outbox no longer holds it, and the next start removes the report.
    {
        statistics::AnalyticsOutbox outbox(dir.path() / statistics::AnalyticsOutbox::kFileName);
        // Takes out the very events read above, standing in for a delivery. The block ends the
        // outbox's life before the next start is played.
        outbox.Remove(events);
    }
    QueueCrashEvents(dir.path());
    EXPECT_FALSE(std::filesystem::exists(queued));
    EXPECT_TRUE(Queued(dir.path()).empty());
}

TEST(CrashEvents, UnreadableReportIsLeftWithAWarning) {
    TempDir dir;
    const auto path = CrashReportFiles::PathOf(dir.path(), 1, CrashReportState::Written);
    std::ofstream(path) << "sheep-crash-report 1\nframe: 3\n";
    // Must be in place before the call below, whose warning it has to catch.
    engine::ScopedLogCapture log;
    QueueCrashEvents(dir.path());
    EXPECT_TRUE(log.Contains("no recording section (the report was cut off); the report is left as it is",
                             engine::LogLevel::Warning));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(Queued(dir.path()).empty());
}

}  // namespace
}  // namespace app
