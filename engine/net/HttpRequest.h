#pragma once
// HttpRequest / HttpResponse: plain records for the Http service. A request is a GET,
// a URL-encoded form POST (`form`) or a POST of a raw body (`body` + `contentType`).
//
//   HttpRequest request;
//   request.method = HttpMethod::Post;
//   request.url = "https://example.org/api";
//   request.form = {{"name", "value"}};
//   request.SetHeader("deviceUniqueIdentifier", id);
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpFields headers;       ///< sent in this order
    HttpFields form;          ///< POST: sent URL-encoded, in this order, when `body` is empty
    std::string body;         ///< POST: sent as it stands, with `contentType`
    std::string contentType;
    long timeoutMs = 30000;   ///< whole exchange, milliseconds

    /// Replaces the value of a header already set (same name, any case), else appends it.
    void SetHeader(std::string name, std::string value);
};

struct HttpResponse {
    /// No answer at all: no connection, unresolvable host, time-out, TLS failure...
    bool networkError = false;
    std::string error;    ///< the network error text when `networkError`
    long status = 0;      ///< HTTP status when an answer came
    std::string body;
    HttpFields headers;   ///< of the final answer; names in lower case

    /// The first header named `lowerName` (lower case), or null.
    const std::string* Header(std::string_view lowerName) const;
};

}  // namespace engine
