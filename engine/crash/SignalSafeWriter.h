#pragma once
// SignalSafeWriter: formats text into a fixed buffer and writes it to a file descriptor
// with write(2) alone, so a signal handler can use it (no allocation, no stdio, no lock).
//
//   SignalSafeWriter out(fd);
//   out.Text("frame: ").Decimal(frame).Text("\n");
//   if (!out.Flush()) ...   // a write failed (disk full, closed descriptor)
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class SignalSafeWriter {
public:
    explicit SignalSafeWriter(int fd) : _fd(fd) {}
    ~SignalSafeWriter() { Flush(); }
    SignalSafeWriter(const SignalSafeWriter&) = delete;
    SignalSafeWriter& operator=(const SignalSafeWriter&) = delete;

    SignalSafeWriter& Text(std::string_view text);
    SignalSafeWriter& Decimal(std::int64_t value);
    /// Lower-case hex digits without a prefix; at least `minDigits` (zero-padded).
    SignalSafeWriter& Hex(std::uint64_t value, int minDigits = 1);
    /// Writes what is buffered; false once any write has failed.
    bool Flush();
    bool ok() const { return _ok; }

private:
    void Put(char c);

    int _fd;
    bool _ok = true;
    std::size_t _used = 0;
    char _buffer[1024];
};

}  // namespace engine
