#pragma once
// ServerRequest: signed GET and form POST to a game server, as routines. Every request
// carries "deviceUniqueIdentifier", "AuthorizationHardware" (MD5 of salt + Unix time)
// and "AuthorizationUser" (MD5 of salt + device id + hardware signature).
//
//   StartRoutine(ServerRequest::Get(url,
//       [](const std::string& body) { ... },        // any answer, 4xx/5xx included
//       [](const std::string& error) { ... }));     // no answer: network-level failure
//
// Nothing is sent until the routine runs. The salt comes from the installation config
// (`request_salt`) and is never logged.
#include "engine/core/Routine.h"
#include "engine/net/HttpRequest.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace base_module {

class ServerRequest {
public:
    using Callback = std::function<void(const std::string&)>;

    ServerRequest() = delete;

    static engine::Routine Get(std::string url, Callback onSuccess, Callback onError);
    /// Fields go into the URL-encoded form in key order.
    static engine::Routine Post(std::string url, std::map<std::string, std::string> postData, Callback onSuccess,
                                Callback onError);

    /// Whole seconds since 1970-01-01 00:00:00 UTC, in decimal digits.
    static std::string Timestamp();
    /// MD5 of the text's ASCII bytes (every non-ASCII character becomes '?'), 32 lower-case hex digits.
    static std::string GetMd5String(std::string_view str);
    static std::string SignHardware();
    static std::string SignUser(const std::string& hardwareHash);
    /// Adds the three signature headers, in order, and returns the same request.
    static engine::HttpRequest& SignRequest(engine::HttpRequest& request);

private:
    static engine::Routine Send(engine::HttpRequest request, Callback onSuccess, Callback onError);
    static const std::string& RequestSalt();
    static const std::string& DeviceUniqueIdentifier();
};

}  // namespace base_module
