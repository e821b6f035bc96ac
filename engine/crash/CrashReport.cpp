/*
 * Turns a report's text back into a CrashReport. Read loads the file and hands its text to Parse,
 * which goes through it once, line by line: the fixed first line, then the keys, then sections of
 * indented items, and last the recording, taken whole. The first bad line ends the parse with a
 * failure, so a caller gets either a full report or none. A key that does not appear leaves its
 * field at the default.
 */
#include "engine/crash/CrashReport.h"

#include "engine/core/ReadFile.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {
namespace {

constexpr std::string_view kFirstLine = "sheep-crash-report 1";

// Accepts a number only when from_chars uses up the whole text: "12" reads, while "", "12x", " 12"
// and a value too large for T fail. Base 16 takes bare digits, so a "0x" must be cut off first.
template <class T>
bool ReadNumber(std::string_view text, T& out, int base = 10) {
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return fault == std::errc() && end == text.data() + text.size();
}

}  // namespace

Result<CrashReport> CrashReport::Read(const std::filesystem::path& file) {
    const Result<std::string, FileReadError> text = ReadFile(file);
    if (!text) return Failure(fmt::format("{}: cannot read the crash report ({})", file.string(), text.error().Text()));
    return Parse(*text, file.string());
}

Result<CrashReport> CrashReport::Parse(std::string_view text, const std::string& name) {
    CrashReport report;
    int lineNumber = 0;
    auto fail = [&](std::string_view what) { return Failure(fmt::format("{}:{}: {}", name, lineNumber, what)); };
    enum class Section { Keys, Backtrace, Log, Settings } section = Section::Keys;
    bool first = true;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a newline `end` is npos and substr takes all that is left, so an unterminated
        // last line is still read.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (first) {
            if (line != kFirstLine) return fail("not a crash report (expected \"sheep-crash-report 1\")");
            first = false;
            continue;
        }
        // The two-space indent alone tells an item from a heading: a log line that reads
        // "settings:" arrives as "  settings:" and stays in the log.
        if (line.starts_with("  ") && section != Section::Keys) {
            const std::string_view item = line.substr(2);
            if (section == Section::Log) report.log.emplace_back(item);
            else if (section == Section::Settings)
                report.settings.emplace_back(item);
            else {
                // The last " 0x" is the split, so a path with spaces stays whole: "/opt/my
                // app/game 0x1a2f" gives the module "/opt/my app/game" and the offset 6703.
                const auto space = item.rfind(" 0x");
                std::uint64_t offset = 0;
                if (space == std::string_view::npos || !ReadNumber(item.substr(space + 3), offset, 16))
                    return fail("backtrace: expected \"<module> 0x<offset>\"");
                report.backtrace.push_back({std::string(item.substr(0, space)), offset});
            }
            continue;
        }
        if (line == "backtrace:") section = Section::Backtrace;
        else if (line == "log:")
            section = Section::Log;
        else if (line == "settings:")
            section = Section::Settings;
        else if (line == "recording:") {
            // `text` was already moved past this heading, so it holds just what follows. Nothing
            // in it is checked here, and no key or section can come after it.
            report.recording = std::string(text);
            break;
        } else {
            // The first ": " splits the line, so a value may hold another: "reason: stall: no
            // frame" has the value "stall: no frame". Once a section has begun, an unindented key
            // is refused.
            const auto colon = line.find(": ");
            if (colon == std::string_view::npos || section != Section::Keys)
                return fail("expected \"<key>: <value>\" or a section");
            const std::string_view key = line.substr(0, colon), value = line.substr(colon + 2);
            bool read = true;
            if (key == "build_id") report.buildId = value;
            else if (key == "version")
                report.version = value;
            else if (key == "arch")
                report.arch = value;
            else if (key == "reason")
                report.reason = value;
            else if (key == "signal")
                read = ReadNumber(value, report.signal);
            else if (key == "frame")
                read = ReadNumber(value, report.frame);
            else if (key == "state_hash")
                read = ReadNumber(value, report.stateHash, 16);
            else if (key == "state_hash_frame")
                read = ReadNumber(value, report.stateHashFrame);
            else if (key == "seed")
                read = ReadNumber(value, report.seed);
            else if (key == "scene")
                report.scene = value;
            else if (key == "level")
                read = ReadNumber(value, report.level);
            else if (key == "run")
                report.run = value;
            else if (key == "event_id")
                report.eventId = value;
            else if (key == "recording_complete")
                report.recordingComplete = value == "yes";
            // Keys a later build adds are left for it.
            if (!read) return fail(fmt::format("'{}': not a number: '{}'", key, value));
        }
    }
    if (first) return fail("empty file");
    // The writer puts the recording last and starts it with two header lines even when the run has
    // none, so an empty one means the text ended early.
    if (report.recording.empty()) return fail("no recording section (the report was cut off)");
    return report;
}

}  // namespace engine
