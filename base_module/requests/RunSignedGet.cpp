#include "base_module/requests/RunSignedGet.h"

#include "base_module/requests/ServerRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

namespace base_module {
namespace {

struct RequestHost : engine::ComponentOf<RequestHost> {};

}  // namespace

int RunSignedGet(const std::string& url, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    engine::RuntimeConfig config;
    config.dataDir = dataDir;
    config.fixedFrameTime = 0.0f;
    config.headless = true;
    engine::Runtime runtime(config);
    auto& host = runtime.scenes().CreateScene("SignedGet").CreateObject("Request").AddComponent<RequestHost>();

    std::optional<int> exitCode;
    host.StartRoutine(ServerRequest::Get(
        url,
        [&](const std::string& body) {
            out << body;
            if (!body.empty() && body.back() != '\n') out << "\n";
            exitCode = 0;
        },
        [&](const std::string& error) {
            err << "signed GET failed: " << error << "\n";
            exitCode = 1;
        }));
    // The HTTP client's own time-out ends every request, so this loop ends too.
    while (!exitCode) {
        runtime.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return *exitCode;
}

}  // namespace base_module
