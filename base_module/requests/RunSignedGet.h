#pragma once
// RunSignedGet: what `sheep --signed-get URL [--data-dir DIR]` does: a signed GET of URL
// (ServerRequest::Get) in a headless frame loop, the response body printed to `out`, or
// the network error to `err`. Returns 0 when the answer reached onSuccess (any HTTP
// status), 1 when it reached onError.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace base_module {

int RunSignedGet(const std::string& url, const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace base_module
