/*
 * Turns the crash reports on disk into analytics events and follows each one by the state of its
 * file. QueueCrashEvents gathers the ids still waiting in the outbox and the report numbers
 * already queued, then walks the reports: partial ones are passed over, queued ones go once their
 * id has left the outbox, and the others are added to the outbox and rewritten by MarkQueued. The
 * event is added before the report is marked, so a stop between the two can repeat an event but
 * does not lose it.
 */
#include "app/CrashEvents.h"

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/core/ReplaceFile.h"
#include "engine/crash/CrashReport.h"
#include "engine/crash/CrashReportFiles.h"
#include "engine/crash/LoadedModules.h"
#include "statistics/AnalyticsBackend.h"
#include "statistics/AnalyticsClock.h"
#include "statistics/AnalyticsOutbox.h"
#include "statistics/EventParameters.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace app {
namespace {

using engine::CrashReportEntry;
using engine::CrashReportFiles;
using engine::CrashReportState;

// Takes up to kCrashEventFrames frames from the start of the backtrace and joins them with single
// spaces. Two frames give "libgame.so+0x1f40 libc.so.6+0x2a1b0"; an empty backtrace gives an empty
// string.
statistics::EventParameters CrashParameters(const engine::CrashReport& report) {
    std::string frames;
    for (std::size_t i = 0; i < report.backtrace.size() && i < std::size_t(kCrashEventFrames); ++i)
        frames += fmt::format("{}{}+0x{:x}", i ? " " : "", engine::BaseName(report.backtrace[i].module),
                              report.backtrace[i].offset);
    return {{"build_id", report.buildId}, {"reason", report.reason}, {"top_frames", frames}, {"frame", report.frame}};
}

// The report's text with "event_id: <id>" after its first line, under its queued name.
bool MarkQueued(const CrashReportEntry& entry, const std::string& text, const std::string& id) {
    // The position just past the first newline: with the newline at index 7 the id line goes in at
    // 8. Without a newline find returns npos, npos + 1 wraps to 0, and the id line goes in front
    // of the whole text.
    const auto firstLine = text.find('\n') + 1;
    const std::string queued = text.substr(0, firstLine) + "event_id: " + id + "\n" + text.substr(firstLine);
    const auto path = CrashReportFiles::PathOf(entry.path.parent_path(), entry.number, CrashReportState::Queued);
    if (const engine::Result<> written = engine::ReplaceFile(path, queued, 0600); !written) {
        engine::Log::Warning(engine::LogTag::App, "{}; its event may be queued again at the next start",
                             written.error());
        return false;
    }
    // The written report goes only once its queued copy is in place. A stop between the two, or a
    // removal that fails, leaves both files under one number, and QueueCrashEvents removes the
    // leftover at a later start.
    std::error_code ignored;
    std::filesystem::remove(entry.path, ignored);
    return true;
}

}  // namespace

void QueueCrashEvents(const std::filesystem::path& dataDir) {
    std::vector<CrashReportEntry> entries = engine::ListCrashReports(dataDir);
    if (entries.empty()) return;
    const auto outboxPath = dataDir / statistics::AnalyticsOutbox::kFileName;
    // An outbox that cannot be read says nothing of what was sent: every queued report stays.
    const engine::Result<std::vector<statistics::OutboxEvent>> queued =
        statistics::AnalyticsOutbox::ReadAll(outboxPath);
    const bool outboxRead = queued.ok();
    std::set<std::string, std::less<>> waiting;
    if (outboxRead)
        for (const statistics::OutboxEvent& e : *queued) waiting.insert(e.id);
    // Collected before the main loop, so a leftover is recognised whether it comes before or after
    // its queued copy in the list.
    std::set<std::int64_t> queuedNumbers;
    for (const CrashReportEntry& entry : entries)
        if (entry.state == CrashReportState::Queued) queuedNumbers.insert(entry.number);

    // Made at the first report that has to be added; a start that only clears queued reports
    // constructs none.
    std::optional<statistics::AnalyticsOutbox> outbox;
    for (const CrashReportEntry& entry : entries) {
        std::error_code ignored;
        if (entry.state == CrashReportState::Partial) continue;  // the crash handler's to clear
        const engine::Result<std::string, engine::FileReadError> text = engine::ReadFile(entry.path);
        const engine::Result<engine::CrashReport> report =
            text ? engine::CrashReport::Parse(*text, entry.path.string())
                 : engine::Result<engine::CrashReport>(engine::Failure(text.error().Text()));
        if (!report) {
            engine::Log::Warning(engine::LogTag::App, "{}; the report is left as it is", report.error());
            continue;
        }
        if (entry.state == CrashReportState::Queued) {
            // An id still in `waiting` keeps its report. `waiting` is also empty when the outbox
            // could not be read, and without the outboxRead test that would delete every readable
            // queued report.
            if (outboxRead && !waiting.contains(report->eventId)) std::filesystem::remove(entry.path, ignored);
            continue;
        }
        // Queued already, and stopped before the written copy was removed.
        if (queuedNumbers.contains(entry.number)) {
            std::filesystem::remove(entry.path, ignored);
            continue;
        }
        if (!outbox) outbox.emplace(outboxPath);
        // The event is stamped with the time of this start, not with that of the crash.
        const std::string id = outbox->Add(statistics::AnalyticsBackend::kAppMetrica, kCrashEventName,
                                           statistics::ParamsToJson(CrashParameters(*report)).dump(),
                                           statistics::AnalyticsClock::System().UnixSeconds());
        // Events kept in memory for a file that takes none would end with this process.
        if (id.empty() || outbox->waitingForFile()) {
            engine::Log::Warning(engine::LogTag::App,
                                 "{}: its event could not be queued; it is tried again at the next start",
                                 entry.path.string());
            // Ends the whole pass, not just this report: the reports not yet reached keep their
            // files and get their turn at the next start.
            return;
        }
        // The result is not needed: MarkQueued has logged its own failure, and the event is in the
        // outbox either way.
        MarkQueued(entry, *text, id);
    }
}

}  // namespace app
