#pragma once
// RunSignedGet: what `sheep --signed-get URL [--data-dir DIR]` does: a signed GET of URL
// (base_module::ServerRequest::Get) in a headless frame loop, the response body printed
// to `out`, or the network error to `err`. Returns 0 when the answer reached onSuccess
// (any HTTP status), 1 when it reached onError or the routine stopped on an exception
// first.
//
//   return app::RunSignedGet(options.signedGet, dataDir, std::cout, std::cerr);
#include "base_module/requests/ServerRequest.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

int RunSignedGet(const std::string& url, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

/// The request routine made from the two callbacks (ServerRequest::Get's shape).
using RequestRoutine = std::function<engine::Routine(base_module::ServerRequest::Callback onSuccess,
                                                     base_module::ServerRequest::Callback onError)>;
/// Runs `request` in `runtime`'s frame loop until a callback answers or the routine stops
/// without one (its exception is logged by the scheduler); the exit code as above.
int RunRequest(engine::Runtime& runtime, const RequestRoutine& request, std::ostream& out, std::ostream& err);

}  // namespace app
