#pragma once
// LoopbackServer: a bare TCP server on 127.0.0.1 that reads each request (headers and a
// Content-Length body), sends back the bytes it was given, whatever they are, and
// closes the connection. A real HTTP server library would refuse to send a malformed
// answer, which is the point here.
//
//   LoopbackServer server;
//   server.SetAnswer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
//   request.url = server.Url("/events");
#include <mutex>
#include <string>
#include <thread>

namespace fuzz {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void SetAnswer(std::string answer);
    std::string Url(const std::string& path) const;

private:
    void Serve();
    void Answer(int client);

    int _listener = -1;
    int _port = 0;
    std::mutex _mutex;
    std::string _answer;
    std::thread _thread;
};

}  // namespace fuzz
