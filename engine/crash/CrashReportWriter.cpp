/*
 * Keeps what a report tells of the run in globals and formats it to a file descriptor on demand.
 * PrepareCrashReports comes first and fixes the folder, the version and the report numbers; the
 * setters then keep the run, place, frame and hash current. WriteCrashReport handles the file
 * around WriteCrashReportTo, which produces the text, and falls back to stderr. That text must
 * stay in step with CrashReport::Parse: the same first line, keys before sections, the recording
 * last.
 */
#include "engine/crash/CrashReportWriter.h"

#include "engine/core/LogHistory.h"
#include "engine/crash/Backtrace.h"
#include "engine/crash/CrashReportFiles.h"
#include "engine/crash/LoadedModules.h"
#include "engine/crash/SignalSafeWriter.h"

#include <atomic>
#include <csignal>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <vector>
#include <unistd.h>

namespace engine {
namespace {

#if defined(__x86_64__)
constexpr const char* kArchitecture = "x86_64";
#elif defined(__aarch64__)
constexpr const char* kArchitecture = "arm64";
#elif defined(__arm__)
constexpr const char* kArchitecture = "arm";
#elif defined(__i386__)
constexpr const char* kArchitecture = "x86";
#else
constexpr const char* kArchitecture = "unknown";
#endif

constexpr int kMaxFrames = 64;

char g_folder[4096];
bool g_hasFolder = false;
char g_version[64];
// Report numbers in the folder, oldest first; writing one more drops the oldest.
std::int64_t g_numbers[CrashReportFiles::kKept + 1];
// At most kKept between reports. The extra slot in g_numbers holds a new number for the moment
// before the oldest is dropped.
std::size_t g_numberCount = 0;
std::int64_t g_nextNumber = 1;

CrashRun g_run;
char g_scene[128];
std::atomic<std::int32_t> g_level{0};
std::atomic<std::int64_t> g_frames{0};
// The last state hash and its frame, in two slots taking turns: a report written while
// the main thread sets one (from another thread, or interrupting it) reads the other.
struct HashedFrame {
    std::int64_t frame = 0;
    std::uint64_t hash = 0;
};
HashedFrame g_hashed[2];
std::atomic<int> g_hashedSlot{0};

// Cuts text that does not fit and ends it with a zero byte, so a 64-byte buffer keeps at most 63
// bytes. `size` must be at least 1, or size - 1 wraps around.
void CopyText(char* to, std::size_t size, std::string_view text) {
    const std::size_t n = std::min(size - 1, text.size());
    std::memcpy(to, text.data(), n);
    to[n] = '\0';
}

// Builds "<folder>/crash-000012.report" into `path` without allocating.
void PathOf(std::int64_t number, CrashReportState state, char (&path)[4200]) {
    std::size_t at = 0;
    auto put = [&](std::string_view part) {
        // Characters past the end are dropped. The buffer has room for the longest case: a
        // 4095-byte folder plus "/crash-000012.partial" is 4116 bytes.
        for (char c : part)
            if (at + 1 < sizeof path) path[at++] = c;
    };
    put(g_folder);
    put("/");
    put(CrashReportFiles::kPrefix);
    char digits[CrashReportFiles::kDigits];
    // Fills from the right, so 12 becomes "000012". Only the last six digits of a number are kept.
    for (int i = CrashReportFiles::kDigits - 1; i >= 0; --i, number /= 10) digits[i] = char('0' + number % 10);
    put(std::string_view(digits, sizeof digits));
    put(CrashReportFiles::Extension(state));
    path[at] = '\0';
}

void WriteReason(SignalSafeWriter& out, const CrashReason& reason) {
    out.Text("reason: ");
    switch (reason.kind) {
        case CrashReason::Kind::Signal: {
            const char* name = SignalName(reason.signal);
            out.Text("signal ");
            if (name) out.Text(name);
            else
                out.Decimal(reason.signal);
            // A signal sent by a process has no fault address to tell, so the sender's id takes
            // the place of the code and address.
            if (reason.fromProcess) out.Text(" (sent by process ").Decimal(reason.fromProcess).Text(")");
            else
                out.Text(" (code ").Decimal(reason.code).Text(", address 0x").Hex(reason.address).Text(")");
            break;
        }
        case CrashReason::Kind::Exception: out.Text("exception ").Text(reason.text ? reason.text : ""); break;
        case CrashReason::Kind::Stall:
            out.Text("stall: no frame for ")
                .Decimal(std::int64_t(CrashHandler::kStallSeconds))
                .Text(" s in the foreground");
            break;
    }
    out.Text("\n");
}

void WriteBacktrace(SignalSafeWriter& out, bool fromSignal) {
    std::uintptr_t pcs[kMaxFrames];
    const int count = CaptureBacktrace(pcs, kMaxFrames, fromSignal);
    out.Text("backtrace:\n");
    for (int i = 0; i < count; ++i) {
        out.Text("  ");
        // Taking off the load bias gives an offset that is the same in every run: pc
        // 0x7f0000001234 with bias 0x7f0000000000 prints 0x1234. Parse splits the line at this "
        // 0x".
        if (const LoadedModule* module = LoadedModules::Find(pcs[i]))
            out.Text(*module->name ? module->name : "?").Text(" 0x").Hex(pcs[i] - module->bias);
        else
            out.Text("? 0x").Hex(pcs[i]);
        out.Text("\n");
    }
}

// Indents each line so that Parse takes it as an item and not as a heading. A final newline adds
// no empty item: "a\nb\n" and "a\nb" both give two lines.
void WriteIndented(SignalSafeWriter& out, std::string_view text) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        out.Text("  ").Text(text.substr(0, end)).Text("\n");
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return nullptr;
    }
}

void PrepareCrashReports(const CrashHandlerConfig& config) {
    CopyText(g_version, sizeof g_version, config.version);
    g_hasFolder = !config.folder.empty();
    CopyText(g_folder, sizeof g_folder, config.folder.string());
    // The numbering starts afresh on each call, since another folder has its own reports.
    g_numberCount = 0;
    g_nextNumber = 1;
    if (!g_hasFolder) return;
    std::vector<CrashReportEntry> entries = ListCrashReports(config.folder);
    std::error_code ignored;
    for (const CrashReportEntry& entry : entries) {
        // Partial files count too, although they are removed: with 3, 5 and a partial 6 in the
        // folder the next number is 7.
        g_nextNumber = std::max(g_nextNumber, entry.number + 1);
        // A report cut off mid-write is of no use to anyone.
        if (entry.state == CrashReportState::Partial) std::filesystem::remove(entry.path, ignored);
    }
    std::erase_if(entries, [](const CrashReportEntry& e) { return e.state == CrashReportState::Partial; });
    // Room for one more: the oldest go.
    while (entries.size() >= CrashReportFiles::kKept) {
        // With kKept at 5, five finished reports lose one and four stay, so the first report of
        // this run needs no deletion.
        std::filesystem::remove(entries.front().path, ignored);
        entries.erase(entries.begin());
    }
    for (const CrashReportEntry& entry : entries) g_numbers[g_numberCount++] = entry.number;
}

void CrashHandler::SetRun(CrashRun run) { g_run = std::move(run); }

void CrashHandler::SetPlace(std::string_view scene, std::int32_t level) {
    // The buffer is rewritten only when the scene changes, so repeated calls for the same scene
    // leave the text untouched for a report being written.
    if (scene != g_scene) CopyText(g_scene, sizeof g_scene, scene);
    g_level.store(level);
}

void SetCrashFrame(std::int64_t frames) { g_frames.store(frames); }

void CrashHandler::SetStateHash(std::int64_t frames, std::uint64_t stateHash) {
    // Picks the slot readers are not using: with 0 current, slot 1 is filled and then published.
    // The release store pairs with the acquire load in WriteCrashReportTo, so a reader that sees
    // the new index also sees its frame and hash. Hashes must be set by one thread at a time.
    const int next = 1 - g_hashedSlot.load(std::memory_order_relaxed);
    g_hashed[next] = {frames, stateHash};
    g_hashedSlot.store(next, std::memory_order_release);
}

bool WriteCrashReportTo(int fd, const CrashReason& reason, bool fromSignal) {
    SignalSafeWriter out(fd);
    out.Text("sheep-crash-report 1\nbuild_id: ");
    // Two digits for each byte keep leading zeros, so 0x0c gives "0c". Before the first Refresh
    // there is no module and the value stays empty.
    if (const LoadedModule* own = LoadedModules::Own())
        for (int i = 0; i < own->buildIdSize; ++i) out.Hex(own->buildId[i], 2);
    out.Text("\nversion: ").Text(g_version).Text("\narch: ").Text(kArchitecture).Text("\n");
    WriteReason(out, reason);
    out.Text("signal: ").Decimal(reason.kind == CrashReason::Kind::Signal ? reason.signal : 0).Text("\n");
    // Loaded once and used twice: during a stall report the main thread may go on, and "frame:"
    // must still agree with the "frames" line of the recording.
    const std::int64_t frames = g_frames.load();
    const HashedFrame hashed = g_hashed[g_hashedSlot.load(std::memory_order_acquire)];
    out.Text("frame: ").Decimal(frames).Text("\nstate_hash: ").Hex(hashed.hash, 16);
    out.Text("\nstate_hash_frame: ").Decimal(hashed.frame);
    out.Text("\nseed: ").Decimal(g_run.seed).Text("\nrun: ").Text(g_run.options);
    out.Text("\nscene: ").Text(g_scene).Text("\nlevel: ").Decimal(g_level.load()).Text("\n");
    const ChunkedText* recording = g_run.recording;
    // "yes" needs both a recording and one that was not truncated; a run without any gives "no".
    out.Text("recording_complete: ").Text(recording && !recording->truncated() ? "yes" : "no").Text("\n");
    WriteBacktrace(out, fromSignal);
    out.Text("log:\n");
    LogHistory::ForEach([&](std::string_view line) { out.Text("  ").Text(line).Text("\n"); });
    out.Text("settings:\n");
    WriteIndented(out, g_run.settings);
    // Written even without a recording, because Parse rejects a report whose recording section is
    // empty.
    out.Text("recording:\nsheep-input 1\nframes ").Decimal(frames).Text("\n");
    if (recording)
        for (std::size_t i = 0; i < recording->ChunkCount(); ++i) out.Text(recording->Chunk(i));
    return out.Flush();
}

void WriteCrashReport(const CrashReason& reason, bool fromSignal) {
    if (g_hasFolder) {
        // The number is used up even if the write fails, so a later report does not try the same
        // name again.
        const std::int64_t number = g_nextNumber++;
        char partial[4200], written[4200];
        PathOf(number, CrashReportState::Partial, partial);
        PathOf(number, CrashReportState::Written, written);
        // O_EXCL makes open fail on an existing file instead of overwriting it; mode 0600 lets
        // only the owner read the report.
        const int fd = open(partial, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // fsync comes before the rename, so the ".report" name goes only to a file whose text
            // has been flushed to disk.
            const bool whole = WriteCrashReportTo(fd, reason, fromSignal) && fsync(fd) == 0;
            // close stands first in the condition so that the descriptor is closed even when the
            // report is not whole.
            if (close(fd) == 0 && whole && rename(partial, written) == 0) {
                g_numbers[g_numberCount++] = number;
                if (g_numberCount > CrashReportFiles::kKept) {
                    char old[4200];
                    // Only numbers are remembered, not states, and the oldest report may have been
                    // queued by now. Both names are tried; unlink on the one that does not exist
                    // just fails.
                    for (CrashReportState state : {CrashReportState::Written, CrashReportState::Queued}) {
                        PathOf(g_numbers[0], state, old);
                        unlink(old);
                    }
                    // The decrement comes before the multiplication: with six numbers, the last
                    // five move down one slot.
                    std::memmove(g_numbers, g_numbers + 1, --g_numberCount * sizeof g_numbers[0]);
                }
                return;
            }
            unlink(partial);
        }
    }
    SignalSafeWriter note(STDERR_FILENO);
    note.Text("sheep: no crash report file could be written");
    if (g_hasFolder) note.Text(" in ").Text(g_folder);
    note.Text("; the report follows\n");
    // Flushed before the second writer uses the same descriptor, so the note comes ahead of the
    // report.
    note.Flush();
    WriteCrashReportTo(STDERR_FILENO, reason, fromSignal);
}

}  // namespace engine
