#include "engine/crash/CrashHandler.h"

#include "engine/crash/Backtrace.h"
#include "engine/crash/CrashReportWriter.h"
#include "engine/crash/LoadedModules.h"

#include <cxxabi.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <typeinfo>
#include <unistd.h>

namespace engine {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kFatalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];

struct sigaction g_previous[kFatalCount];
std::terminate_handler g_previousTerminate = nullptr;
std::atomic<bool> g_installed{false};
// Set while a report is written: a fault meanwhile (in the handler itself) dies at once.
std::atomic<bool> g_writing{false};
// Set once a fatal report is written: the abort that follows std::terminate writes none.
std::atomic<bool> g_fatalWritten{false};
pthread_t g_mainThread;
// A handler's frames need room even when the fault was the stack running out.
alignas(16) char g_alternateStack[64 * 1024];

std::atomic<std::int64_t> g_lastFrameMs{0};  // steady clock; 0: no frame completed yet
std::atomic<bool> g_foreground{true};
char g_exceptionText[512];
// When the next state hash is due (main thread only).
std::chrono::steady_clock::time_point g_nextHashAt{};
std::int64_t g_lastHashedFrame = 0;

int StallSignal() { return SIGRTMIN; }

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int IndexOf(int signal) {
    for (int i = 0; i < kFatalCount; ++i)
        if (kFatalSignals[i] == signal) return i;
    return -1;
}

[[noreturn]] void DieWith(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // a signal whose default action is not to die (none of ours)
}

void Chain(int signal, siginfo_t* info, void* context) {
    const int index = IndexOf(signal);
    if (index < 0) return;
    const struct sigaction& previous = g_previous[index];
    sigaction(signal, &previous, nullptr);
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    }
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    if (g_writing.exchange(true)) DieWith(signal);  // faulted while writing: no second try
    if (!g_fatalWritten.exchange(true)) {
        const int savedErrno = errno;
        CrashReason reason{.kind = CrashReason::Kind::Signal, .signal = signal};
        if (info) {
            reason.code = info->si_code;
            reason.address = reinterpret_cast<std::uintptr_t>(info->si_addr);
            reason.fromProcess = info->si_code <= 0 ? info->si_pid : 0;  // sent, not a fault
        }
        WriteCrashReport(reason, /*fromSignal=*/true);
        errno = savedErrno;
    }
    Chain(signal, info, context);
    DieWith(signal);
}

void OnStallSignal(int, siginfo_t*, void*) {
    if (g_writing.exchange(true)) return;
    const int savedErrno = errno;
    WriteCrashReport({.kind = CrashReason::Kind::Stall}, /*fromSignal=*/true);
    errno = savedErrno;
    g_writing.store(false);
}

std::string Demangled(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && readable ? readable : name;
    std::free(readable);
    return text;
}

// An uncaught exception ends here (normal context: it may allocate to read the exception).
void OnTerminate() {
    std::string what = "std::terminate without an active exception";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            what = Demangled(typeid(e).name()) + ": " + e.what();
        } catch (...) {
            const std::type_info* type = abi::__cxa_current_exception_type();
            what = type ? Demangled(type->name()) : "an exception of unknown type";
        }
    }
    std::snprintf(g_exceptionText, sizeof g_exceptionText, "%s", what.c_str());
    if (!g_writing.exchange(true) && !g_fatalWritten.exchange(true))
        WriteCrashReport({.kind = CrashReason::Kind::Exception, .text = g_exceptionText}, /*fromSignal=*/false);
    g_writing.store(false);
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

// Watches the main thread's frames; a stall is reported once, until the next frame.
void Watch() {
    // A signal sent to the process goes to a thread that takes it: the game's, whose
    // stack the report is for, not this one.
    sigset_t fatal;
    sigemptyset(&fatal);
    for (int signal : kFatalSignals) sigaddset(&fatal, signal);
    pthread_sigmask(SIG_BLOCK, &fatal, nullptr);
    std::int64_t reportedFrameMs = -1;
    int sinceRefresh = 0;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        // Libraries opened since (sound, http, the GL driver) get their names.
        if (++sinceRefresh == 4) {
            sinceRefresh = 0;
            LoadedModules::Refresh();
        }
        const std::int64_t last = g_lastFrameMs.load();
        if (last == 0 || !g_foreground.load() || last == reportedFrameMs) continue;
        if (NowMs() - last < std::int64_t(CrashHandler::kStallSeconds * 1000)) continue;
        reportedFrameMs = last;
        pthread_kill(g_mainThread, StallSignal());
    }
}

void InstallSignals() {
    stack_t stack{};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_NODEFER: a fault inside the handler reaches it again (and dies) instead of
    // being held back.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kFatalCount; ++i) sigaction(kFatalSignals[i], &action, &g_previous[i]);
    struct sigaction stall {};
    stall.sa_sigaction = OnStallSignal;
    stall.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&stall.sa_mask);
    sigaction(StallSignal(), &stall, nullptr);
}

}  // namespace

void CrashHandler::Install(const CrashHandlerConfig& config) {
    static std::mutex once;
    std::lock_guard lock(once);
    PrepareCrashReports(config);
    if (g_installed.exchange(true)) return;
    LoadedModules::Refresh();
    WarmUpBacktrace();
    g_mainThread = pthread_self();
    InstallSignals();
    g_previousTerminate = std::set_terminate(OnTerminate);
    std::thread(Watch).detach();
}

bool CrashHandler::installed() { return g_installed.load(); }

bool CrashHandler::Beat(std::int64_t frames) {
    SetCrashFrame(frames);
    g_lastFrameMs.store(NowMs());
    if (std::chrono::steady_clock::now() < g_nextHashAt && frames - g_lastHashedFrame < kStateHashFrames) return false;
    g_lastHashedFrame = frames;
    return true;
}

void CrashHandler::HashTook(std::chrono::steady_clock::duration took) {
    g_nextHashAt = std::chrono::steady_clock::now() + took * kStateHashShare;
}

void CrashHandler::SetForeground(bool foreground) {
    // The time spent in the background is no stall: the clock starts again.
    if (foreground && !g_foreground.load() && g_lastFrameMs.load() != 0) g_lastFrameMs.store(NowMs());
    g_foreground.store(foreground);
}

}  // namespace engine
