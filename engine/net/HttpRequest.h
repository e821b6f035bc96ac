#pragma once
// HttpRequest / HttpResponse: plain records for the Http service. A request is a GET,
// a URL-encoded form POST (`form`) or a POST of a raw body (`body` + `contentType`).
//
//   HttpRequest request;
//   request.method = HttpMethod::Post;
//   request.url = "https://example.org/api";
//   request.form = {{"name", "value"}};
//   request.SetHeader("deviceUniqueIdentifier", id);
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    /// Bytes of an answer's body read at most unless a request says otherwise (1 MiB).
    static constexpr std::size_t kDefaultMaxAnswerBytes = std::size_t{1} << 20;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpFields headers;  ///< sent in this order
    HttpFields form;     ///< POST: sent URL-encoded, in this order, when `body` is empty
    std::string body;    ///< POST: sent as it stands, with `contentType`
    std::string contentType;
    long timeoutMs = 30000;  ///< whole exchange, milliseconds
    /// A longer body aborts the exchange with a network error that says so: an answer is
    /// kept whole in memory, so a server cannot be let to choose its size.
    std::size_t maxAnswerBytes = kDefaultMaxAnswerBytes;

    /// Replaces the value of a header already set (same name, any case), else appends it.
    void SetHeader(std::string name, std::string value);
};

struct HttpResponse {
    /// No answer at all: no connection, unresolvable host, time-out, TLS failure, an
    /// answer past the request's size cap...
    bool networkError = false;
    std::string error;  ///< the network error text when `networkError`
    /// With `networkError`: the connection (and its TLS) had been made and the request
    /// sent, so the server was reached. A refused connection, a failed name look-up or
    /// TLS handshake were not: the device may simply be offline.
    bool reachedServer = false;
    bool timedOut = false;  ///< with `networkError`: the request's time-out ended it
    long status = 0;        ///< HTTP status when an answer came
    std::string body;
    HttpFields headers;  ///< of the final answer; names in lower case

    /// The first header named `lowerName` (lower case), or null.
    const std::string* Header(std::string_view lowerName) const;
};

}  // namespace engine
