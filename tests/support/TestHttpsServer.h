#pragma once
// TestHttpsServer: an in-process HTTPS server on 127.0.0.1, port 0, with a certificate
// from a CA made at construction; the CA's PEM is written to a file for the client's
// `ca_bundle`. Handlers run on the server's threads: guard shared state.
//
//   TestHttpsServer server(tempDir);
//   server.Handle([&](const httplib::Request& req, httplib::Response& res) { res.status = 200; });
//   server.Start();
//   http.Send(...server.Url("/events")...);
//
// RunFramesUntil steps a runtime until a condition holds (bounded, for real sockets).

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {
class Runtime;
}

namespace engine::testing {

class TestHttpsServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit TestHttpsServer(const std::filesystem::path& dir);
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    /// Serves every GET and POST with `handler`; set before Start.
    void Handle(Handler handler) { _handler = std::move(handler); }
    void Start();
    void Stop();

    std::string Url(const std::string& path) const;
    const std::filesystem::path& caBundle() const { return _caFile; }

private:
    struct Keys;
    std::unique_ptr<Keys> _keys;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    std::filesystem::path _caFile;
    Handler _handler;
    int _port = 0;
};

/// A TCP port on 127.0.0.1 that nothing listens on (bound, then released).
int ClosedLocalPort();

/// Steps `runtime` (sleeping a millisecond between frames) until `done` or `maxFrames`.
bool RunFramesUntil(Runtime& runtime, const std::function<bool()>& done, int maxFrames = 10000);

}  // namespace engine::testing
