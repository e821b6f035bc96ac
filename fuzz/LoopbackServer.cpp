/*
 * Serves preset bytes over TCP from one background thread, one connection at a time. The
 * constructor listens before it starts the thread, so the port is known and clients can queue once
 * it returns. Callers replace the answer under a mutex, and each connection copies it after its
 * request has been read.
 */
#include "fuzz/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace fuzz {

namespace {

// The value of Content-Length in a request's header block; 0 when absent or unreadable.
std::size_t ContentLength(std::string headers) {
    std::transform(headers.begin(), headers.end(), headers.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    const auto at = headers.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    // 17 is the length of the text searched for: the two line-break characters and the 15 of
    // "content-length:". strtoul skips blanks before the digits.
    return std::strtoul(headers.c_str() + at + 17, nullptr, 10);
}

}  // namespace

LoopbackServer::LoopbackServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system pick a free one, which getsockname then writes back here.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(_listener, 16) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    ::shutdown(_listener, SHUT_RDWR);  // wakes accept()
    // Joined before the listener closes, so accept() never runs on a closed descriptor.
    _thread.join();
    ::close(_listener);
}

void LoopbackServer::SetAnswer(std::string answer) {
    std::lock_guard lock(_mutex);
    _answer = std::move(answer);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LoopbackServer::Serve() {
    for (;;) {
        const int client = ::accept(_listener, nullptr, nullptr);
        if (client < 0) {
            // An interrupted call or a client that left the queue is passed over; other errors,
            // such as the one shutdown causes, end the thread.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        Answer(client);
        ::close(client);
    }
}

void LoopbackServer::Answer(int client) {
    // The whole request first: closing on unread bytes resets the connection, and the
    // client would never see the answer.
    std::string request;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    // With the header block ending at offset 100 and a Content-Length of 20, reading goes on until
    // 124 bytes are in.
    while (headerEnd == std::string::npos ||
           request.size() < headerEnd + 4 + ContentLength(request.substr(0, headerEnd))) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        request.append(buffer, static_cast<std::size_t>(got));
        if (headerEnd == std::string::npos) headerEnd = request.find("\r\n\r\n");
    }
    std::string answer;
    {
        std::lock_guard lock(_mutex);
        answer = _answer;
    }
    for (std::size_t sent = 0; sent < answer.size();) {
        // send() may take only part of the bytes; MSG_NOSIGNAL makes a closed peer an error
        // instead of a SIGPIPE.
        const ssize_t wrote = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) return;
        sent += static_cast<std::size_t>(wrote);
    }
    ::shutdown(client, SHUT_WR);
}

}  // namespace fuzz
