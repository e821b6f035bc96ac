#pragma once
// Http: HTTP(S) requests over libcurl's multi interface, polled once per frame in the
// Services phase, so a request never blocks a frame. TLS peers are always verified
// (against `ca_bundle` of the installation config when set); only http and https
// addresses are accepted, and redirects are not followed.
//
//   auto& http = Http::Of(runtime);
//   HttpRequest request;
//   request.url = "https://example.org/";
//   auto exchange = http.Send(request, [](const HttpResponse& r) { ... });   // a later frame
//   while (!exchange->Done()) co_await NextFrame{};                  // or poll from a routine
//
// Completions run on the main thread inside the frame loop, never inside Send. libcurl is
// loaded with the first request (CurlLibrary); without it every request fails at once,
// with the library named, and Available() says so.
#include "engine/core/FrameHook.h"
#include "engine/core/Result.h"
#include "engine/net/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Http;
struct CurlLibrary;

/// One request's progress; shared by the Http service and whoever waits for it.
class HttpExchange {
public:
    bool Done() const { return _done; }
    /// Valid once Done().
    const HttpResponse& Response() const { return _response; }
    /// Abandons the request: its completion is dropped and never called.
    void Cancel();

private:
    friend class Http;
    bool _done = false;
    bool _cancelled = false;
    HttpResponse _response;
    std::function<void(const HttpResponse&)> _onDone;
};

class Http : public FrameHook {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    explicit Http(Runtime& runtime);
    ~Http() override;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// The runtime's HTTP client, made on first use.
    static Http& Of(Runtime& runtime);
    /// The current runtime's HTTP client, for a caller that holds no runtime; null without one.
    static Http* Current();

    /// Whether requests can be made: loads libcurl on the first call (a failure is logged
    /// once, naming the library). Callers that would count failed requests ask first.
    bool Available();
    /// Starts the request; `onDone` (may be empty) runs when it completes.
    std::shared_ptr<HttpExchange> Send(HttpRequest request, Completion onDone = {});
    /// Drives transfers and runs completions; the frame hook calls it every frame.
    void Poll();
    std::size_t InFlight() const { return _transfers.size() + _failedAtStart.size(); }

    /// Overrides the CA bundle of the installation config for later requests.
    void SetCaBundle(std::string path) { _caBundle = std::move(path); }

    /// `url` without its query, fragment and user credentials, for log lines.
    static std::string RedactedUrl(std::string_view url);
    struct Address {
        std::string scheme;  ///< lower case: "http", "https"
        std::string host;    ///< as curl will connect to it; an IPv6 host without brackets
    };
    /// The scheme and host curl reads from `url` (it takes forms such as `http:/host`
    /// that a look at the text would misread); a failure when it is no address curl takes.
    static Result<Address> ParseAddress(std::string_view url);
    /// Unix seconds of an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT" and the older forms
    /// RFC 9110 accepts), as in Retry-After; nullopt when `text` is not one.
    static std::optional<std::int64_t> ParseDate(std::string_view text);

    void RunPhase(FramePhase phase) override;

private:
    struct Transfer;
    void Finish(std::unique_ptr<Transfer> transfer, int curlCode);

    ScopedFrameHook _hook;
    const CurlLibrary* _curl = nullptr;
    void* _multi = nullptr;    ///< made with the first request
    std::string _unavailable;  ///< why requests cannot be made, once that is known
    std::string _caBundle;
    std::vector<std::unique_ptr<Transfer>> _transfers;
    std::vector<std::shared_ptr<HttpExchange>> _failedAtStart;
    std::vector<std::shared_ptr<HttpExchange>> _completed;  // reused between polls
};

}  // namespace engine
