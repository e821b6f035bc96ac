/*
 * Performs one network request from the command line by giving it a small engine runtime to live
 * in. RunSignedGet builds the runtime and wraps the GET as a routine; RunRequest starts that
 * routine and blocks, stepping frames until a callback sets the exit code or the routine ends
 * without one.
 */
#include "app/RunSignedGet.h"

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

namespace app {
namespace {

// Empty on purpose: it only gives the routine a component to be started from.
struct RequestHost : engine::ComponentOf<RequestHost> {};

}  // namespace

int RunRequest(engine::Runtime& runtime, const RequestRoutine& request, std::ostream& out, std::ostream& err) {
    auto& host = runtime.scenes().CreateScene("SignedGet").CreateObject("Request").AddComponent<RequestHost>();
    std::optional<int> exitCode;
    const engine::RoutineHandle routine = host.StartRoutine(request(
        [&](const std::string& body) {
            out << body;
            // A body "ok" gains a newline, "ok\n" stays as it is, and an empty body prints
            // nothing.
            if (!body.empty() && body.back() != '\n') out << "\n";
            exitCode = 0;
        },
        [&](const std::string& error) {
            err << "signed GET failed: " << error << "\n";
            exitCode = 1;
        }));
    // The HTTP client's own time-out ends every request; a routine that stops on an
    // exception calls neither callback, so its end is watched too.
    while (!exitCode) {
        // The loop tests exitCode first, so a routine that answers and finishes within one step
        // counts as answered.
        if (!runtime.routines().IsRunning(routine)) {
            err << "signed GET failed: the request stopped before an answer (the error is logged above)\n";
            return 1;
        }
        runtime.Step();
        // Keeps the wait from using a whole core; it allows at most about 200 steps a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return *exitCode;
}

int RunSignedGet(const std::string& url, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    engine::RuntimeConfig config;
    config.dataDir = dataDir;
    config.fixedFrameTime = 0.0f;
    config.headless = true;
    engine::Runtime runtime(config);
    return RunRequest(
        runtime,
        [&](base_module::ServerRequest::Callback onSuccess, base_module::ServerRequest::Callback onError) {
            return base_module::ServerRequest::Get(url, std::move(onSuccess), std::move(onError));
        },
        out, err);
}

}  // namespace app
