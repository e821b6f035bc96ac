/*
 * Reads a crash report back, either to print it as text or to play its recording again. Both
 * entries start with CrashReport::Read and return 2, with a "sheep:" line on `err`, when that
 * fails. Printing writes header, backtrace, log and state hash straight to `out`. Replaying builds
 * fresh Options from the report and hands them to RunMatch when the run had a level, else to
 * RunHeadless.
 */
#include "app/CrashCommands.h"

#include "app/HeadlessRunner.h"
#include "app/MatchRunner.h"
#include "engine/crash/CrashReport.h"
#include "engine/crash/LoadedModules.h"
#include "engine/crash/Symbolizer.h"

#include <fmt/format.h>

#include <sstream>

namespace app {
namespace {

// The options of the report's run that shape what it plays, and nothing else.
engine::Result<> RunOptions(const engine::CrashReport& report, Options& out) {
    // Parse gets every word of the run line, so a word it rejects fails the replay even when it
    // belongs to an option that is not copied below.
    std::vector<std::string> words;
    std::istringstream in(report.run);
    for (std::string word; in >> word;) words.push_back(word);
    const engine::Result<Options> parsed = Parse(words);
    if (!parsed) return engine::Failure(parsed.error());
    out.scene = parsed->scene;
    out.seed = parsed->seed;
    out.seedGiven = parsed->seedGiven;
    out.level = parsed->level;
    out.lang = parsed->lang;
    return {};
}

}  // namespace

int PrintCrashReport(const std::string& file, std::ostream& out, std::ostream& err) {
    const engine::Result<engine::CrashReport> report = engine::CrashReport::Read(file);
    if (!report) {
        err << "sheep: " << report.error() << "\n";
        return 2;
    }
    engine::LoadedModules::Refresh();
    const std::string ownBuild = engine::BuildIdText(engine::LoadedModules::Own());
    out << fmt::format("crash report {}\nbuild_id: {}\nversion: {}\narch: {}\nreason: {}\n", file, report->buildId,
                       report->version, report->arch, report->reason);
    out << fmt::format("frame: {} (seed {}, run \"{}\", scene {}, level {})\n", report->frame, report->seed,
                       report->run, report->scene, report->level);
    // Another build's offsets name other code: they are shown, not looked up.
    const bool sameBuild = report->buildId == ownBuild;
    if (!sameBuild)
        out << fmt::format("(written by another build than this one, {}: its frames are shown unsymbolised)\n",
                           ownBuild);
    // A report of another build gets one empty name per frame, so names[i] stays valid in the loop
    // below and the line ends after the offset.
    const auto names = sameBuild ? engine::SymbolizeFrames(report->backtrace)
                                 : std::vector<std::string>(report->backtrace.size());
    out << "backtrace:\n";
    for (std::size_t i = 0; i < report->backtrace.size(); ++i) {
        const engine::CrashFrame& frame = report->backtrace[i];
        // Frame 3 at offset 0x1f40 of libgame.so, without a name, prints as "  #3
        // libgame.so+0x1f40": the index is padded to two places so that the columns line up past
        // frame 9.
        out << fmt::format("  #{:<2} {}+0x{:x}{}{}\n", i, engine::BaseName(frame.module), frame.offset,
                           names[i].empty() ? "" : "  ", names[i]);
    }
    out << "log:\n";
    for (const std::string& line : report->log) out << "  " << line << "\n";
    out << fmt::format("state_hash={:016x}\n", report->stateHash);
    // Flushed before the stream is tested, so a write that fails late, as on a full disk, still
    // gives exit code 1.
    out.flush();
    return out ? 0 : 1;
}

int ReplayCrash(const Options& options, std::ostream& err) {
    const engine::Result<engine::CrashReport> report = engine::CrashReport::Read(options.replayCrash);
    if (!report) {
        err << "sheep: " << report.error() << "\n";
        return 2;
    }
    Options run;
    if (const engine::Result<> read = RunOptions(*report, run); !read) {
        err << "sheep: " << options.replayCrash << ": run: " << read.error() << "\n";
        return 2;
    }
    if (!report->recordingComplete)
        err << "sheep: " << options.replayCrash
            << ": the recording was cut off; the replay parts from the run where it ends\n";
    run.headless = true;
    // --state-hash is taken from the replay's own command line, not from the report's run line.
    run.stateHash = options.stateHash;
    // Points into the local `report`, which must outlive the run; it does, because the run ends
    // before this function returns.
    run.crashReplay = &*report;
    // No data directory: the report's settings are the store, kept in memory.
    return run.level ? RunMatch(run, {}) : RunHeadless(run, {});
}

}  // namespace app
