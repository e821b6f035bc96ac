/*
 * Sends real requests to a local HTTPS server and checks both ends: the answer the caller gets and
 * the request the server saw. The server's handler picks its behaviour by path and notes the
 * latest request in `seen`, under a mutex because it runs on the server's threads. Exchange sends
 * a request and steps the runtime's frames until it is done, so a test can treat it as a plain
 * call. The tests at the end need no server and check how addresses are parsed and redacted.
 */
#include "engine/net/Http.h"
#include "tests/support/TestHttpsServer.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <mutex>

namespace engine::testing {
namespace {

// Holds the latest request only: each one overwrites the strings, while `requests` keeps counting.
// Lock `mutex` before reading, as the server's threads write here.
struct Seen {
    std::mutex mutex;
    int requests = 0;
    std::string method, body, contentType, header;
};

class HttpFixture : public ::testing::Test {
protected:
    HttpFixture() : server(rt.dataDir()) {
        server.Handle([this](const httplib::Request& req, httplib::Response& res) {
            // Sleeps before taking the lock, so a test can read `seen` while a slow request is
            // still waiting.
            if (req.path == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            std::lock_guard lock(seen.mutex);
            ++seen.requests;
            seen.method = req.method;
            seen.body = req.body;
            seen.contentType = req.get_header_value("Content-Type");
            seen.header = req.get_header_value("X-Probe");
            if (req.path == "/large") {
                // Twice the default cap, sent with its length, so the answer can be refused before
                // its body is read.
                res.set_content(std::string(2 * HttpRequest::kDefaultMaxAnswerBytes, 'x'), "text/plain");
                return;
            }
            if (req.path == "/large-unannounced") {
                // Chunked: no length to refuse it by before the body comes.
                res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                    const std::string chunk(64 * 1024, 'x');
                    // `offset` is what has been sent so far. Pieces of 64 KiB would go on to four
                    // times the cap, 64 pieces in all, while the client should break off soon
                    // after the 16th.
                    if (offset >= 4 * HttpRequest::kDefaultMaxAnswerBytes) sink.done();
                    else
                        sink.write(chunk.data(), chunk.size());
                    return true;
                });
                return;
            }
            if (req.path == "/missing") {
                res.status = 404;
                res.set_content("no such thing", "text/plain");
                return;
            }
            res.set_header("X-Answer", "42");
            res.set_content("hello", "text/plain");
        });
        server.Start();
        // The client has to know the test's own CA before the first request, or the TLS handshake
        // fails.
        http().SetCaBundle(server.caBundle().string());
    }
    // The server threads use the fixture's members: stop them first.
    ~HttpFixture() override { server.Stop(); }
    Http& http() { return Http::Of(rt.runtime()); }
    HttpResponse Exchange(HttpRequest request) {
        auto exchange = http().Send(std::move(request));
        // The exchange is completed by running frames, so waiting without stepping them would not
        // end. If it never finishes, the failure is recorded and the response is read as it
        // stands.
        EXPECT_TRUE(RunFramesUntil(rt.runtime(), [&] { return exchange->Done(); }));
        return exchange->Response();
    }
    static HttpRequest Request(HttpMethod method, std::string url) {
        HttpRequest request;
        request.method = method;
        request.url = std::move(url);
        return request;
    }

    // `rt` is declared first because the server is constructed with its data directory. Members
    // are destroyed in reverse, `seen` before `server`, which is why the destructor has to stop
    // the threads itself.
    TestRuntime rt;
    TestHttpsServer server;
    Seen seen;
};

TEST_F(HttpFixture, Http_GetCarriesHeadersAndReadsTheAnswer) {
    HttpRequest request = Request(HttpMethod::Get, server.Url("/hello"));
    request.SetHeader("X-Probe", "first");
    request.SetHeader("x-probe", "second");  // same header, any case: replaced
    HttpResponse response = Exchange(std::move(request));
    EXPECT_FALSE(response.networkError) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
    // The server sent X-Answer; the lookup ignores case.
    ASSERT_NE(response.Header("x-answer"), nullptr);
    EXPECT_EQ(*response.Header("x-answer"), "42");
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.header, "second");
}

TEST_F(HttpFixture, Http_FormPostIsUrlEncodedInOrder) {
    HttpRequest request = Request(HttpMethod::Post, server.Url("/form"));
    request.form = {{"b key", "x&y=z"}, {"a", "\xc3\xbc"}};
    EXPECT_EQ(Exchange(std::move(request)).status, 200);
    {
        // The block ends the lock before the next request. Held any longer, it would stop the
        // handler at the same mutex and the second exchange could not finish.
        std::lock_guard lock(seen.mutex);
        EXPECT_EQ(seen.method, "POST");
        // Pairs keep the order given, not sorted by key. A space becomes %20 and not a plus sign,
        // & and = inside a value become %26 and %3D, and the two UTF-8 bytes of the umlaut are
        // escaped one by one.
        EXPECT_EQ(seen.body, "b%20key=x%26y%3Dz&a=%C3%BC");
        EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    }
    // A POST with no form fields still goes out as a form, with an empty body and the same content
    // type.
    EXPECT_EQ(Exchange(Request(HttpMethod::Post, server.Url("/form"))).status, 200);
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.requests, 2);
    EXPECT_EQ(seen.body, "");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
}

TEST_F(HttpFixture, Http_ErrorStatusIsAnAnswerWithItsBody) {
    HttpResponse response = Exchange(Request(HttpMethod::Get, server.Url("/missing")));
    // networkError means that no usable answer came. A 404 is an answer, so its status and body
    // are passed on.
    EXPECT_FALSE(response.networkError);
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "no such thing");
}

TEST_F(HttpFixture, Http_NoAnswerIsANetworkError) {
    struct Case {
        const char* name;
        std::function<HttpRequest()> request;
    };
    // Requests are made by functions, so the closed port is picked just before it is used. The
    // line break would otherwise turn one header value into two header lines.
    const Case cases[] = {
        {"closed port",
         [] { return Request(HttpMethod::Get, "https://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/"); }},
        {"not http", [] { return Request(HttpMethod::Get, "file:///etc/passwd"); }},
        {"header with a line break",
         [this] {
             HttpRequest r = Request(HttpMethod::Get, server.Url("/hello"));
             r.SetHeader("X-Probe", "a\r\nX-Injected: 1");
             return r;
         }},
    };
    for (const Case& c : cases) {
        HttpResponse response = Exchange(c.request());
        EXPECT_TRUE(response.networkError) << c.name;
        EXPECT_FALSE(response.error.empty()) << c.name;
    }
    std::lock_guard lock(seen.mutex);
    // The handler ran for none of the cases: the request with the bad header was refused as a
    // whole, not sent without that header.
    EXPECT_EQ(seen.requests, 0);
}

TEST_F(HttpFixture, Http_TimeOutIsANetworkErrorOfAReachedServer) {
    HttpRequest request = Request(HttpMethod::Get, server.Url("/slow"));
    // The handler sleeps for 1500 ms, so 100 ms runs out while the server is still working, after
    // the connection was made. That is why reachedServer is true here.
    request.timeoutMs = 100;
    HttpResponse response = Exchange(std::move(request));
    EXPECT_TRUE(response.networkError);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    EXPECT_TRUE(response.timedOut);
    EXPECT_TRUE(response.reachedServer);
}

TEST_F(HttpFixture, Http_ServerNeverReachedIsSaidSo) {
    const std::string closed = "https://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/";
    HttpResponse refused = Exchange(Request(HttpMethod::Get, closed));
    EXPECT_TRUE(refused.networkError);
    EXPECT_FALSE(refused.reachedServer);
    EXPECT_FALSE(refused.timedOut);
    http().SetCaBundle("");  // the system's CAs do not know the test CA: no TLS
    HttpResponse untrusted = Exchange(Request(HttpMethod::Get, server.Url("/hello")));
    EXPECT_TRUE(untrusted.networkError);
    // The port is open, but without a TLS session no request was delivered, so this counts as not
    // reached, just like the closed port.
    EXPECT_FALSE(untrusted.reachedServer);
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.requests, 0);
}

TEST_F(HttpFixture, Http_AnswerPastItsCapIsAbortedAndSaysSo) {
    for (const char* path : {"/large", "/large-unannounced"}) {
        HttpResponse response = Exchange(Request(HttpMethod::Get, server.Url(path)));
        EXPECT_TRUE(response.networkError) << path;
        // The default cap, 1024 * 1024. The message is the same whether the length was announced
        // or the body simply grew too long.
        EXPECT_NE(response.error.find("larger than 1048576 bytes"), std::string::npos)
            << path << ": " << response.error;
        // What was read before the break is dropped, so no caller can take a cut-off body for a
        // whole one.
        EXPECT_TRUE(response.body.empty()) << path;
    }
    HttpRequest small = Request(HttpMethod::Get, server.Url("/hello"));
    // "hello" is exactly 5 bytes: the cap is the largest size allowed, not the first one refused.
    small.maxAnswerBytes = 5;
    EXPECT_EQ(Exchange(std::move(small)).body, "hello") << "a body of just the cap is read";
}

TEST_F(HttpFixture, Http_CancelledExchangeNeverCallsBack) {
    bool called = false;
    auto exchange =
        http().Send(Request(HttpMethod::Get, server.Url("/hello")), [&](const HttpResponse&) { called = true; });
    // Cancelled before any frame has run, so the callback has had no chance to be called yet.
    exchange->Cancel();
    // Waiting until nothing is in flight gives a late callback its time to show up; checking
    // `called` straight after Cancel would prove little.
    EXPECT_TRUE(RunFramesUntil(rt.runtime(), [&] { return http().InFlight() == 0; }));
    EXPECT_FALSE(called);
}

TEST(Http, RedactedUrlDropsQueryFragmentAndCredentials) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/api/v1?key=secret#top", "https://example.org/api/v1"},
        {"https://user:pw@example.org:8443/x?y=1", "https://example.org:8443/x"},
        {"http://example.org", "http://example.org/"},
        {"not a url", "(unparsable address)"},
    };
    // A port is kept, since it says which server was meant, and an address without a path gains a
    // slash. Text that cannot be parsed is replaced as a whole, because the parts to drop cannot
    // be told apart in it.
    for (const auto& [in, out] : cases) EXPECT_EQ(Http::RedactedUrl(in), out) << in;
}

// The host and scheme curl will use, where the text says otherwise.
TEST(Http, ParseAddressReadsTheAddressAsCurlDoes) {
    const struct {
        const char* url;
        const char* scheme;
        const char* host;
    } cases[] = {
        {"http:/evil.example/am", "http", "evil.example"},
        {"HTTP://127.0.0.1:9000/x", "http", "127.0.0.1"},
        {"https://user@[::1]:8443/x", "https", "::1"},
        {"evil.example/am", "http", "evil.example"},
        {"http://127.0.0.1@evil.example/", "http", "evil.example"},
    };
    // A single slash after the scheme is read as two, the scheme comes back in lower case, an IPv6
    // host loses its brackets, and a missing scheme is taken as http. Whatever stands before an @
    // is a user name, so in the last case the host is what follows it, not the numeric address.
    for (const auto& c : cases) {
        const auto address = Http::ParseAddress(c.url);
        ASSERT_TRUE(address) << c.url;
        EXPECT_EQ(address->scheme, c.scheme) << c.url;
        EXPECT_EQ(address->host, c.host) << c.url;
    }
    // A scheme with no host gives no address at all, rather than one with an empty host.
    EXPECT_FALSE(Http::ParseAddress("http://"));
}

}  // namespace
}  // namespace engine::testing
